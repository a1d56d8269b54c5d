#pragma once
// Two stacked arrow buttons beside a line edit (their buddy) that step the
// whole number in it within a range. The edit stays an ordinary edit with its
// own validation; the Up and Down keys in it step the number too. The buttons
// take no focus, so the focus stays where the user typed.

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class CUpDownControl : public QWidget {
    Q_OBJECT

public:
    explicit CUpDownControl(QWidget* pParent = nullptr);

    // The edit read and written by the steps; it is not owned.
    void SetBuddy(QLineEdit* pEdit);
    // The bounds the number is kept within, given in either order.
    void SetRange(int nLower, int nUpper);

    // Steps the buddy's number by `nSteps` (negative steps go down), clamped to
    // the range, and writes it back in plain digits. When the buddy holds no
    // number, the step starts from the number written last.
    void StepBy(int nSteps);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QToolButton* m_pBtnUp;
    QToolButton* m_pBtnDown;
    QPointer<QLineEdit> m_pBuddy;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPosition = 0;
};
