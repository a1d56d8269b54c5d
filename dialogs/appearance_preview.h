#pragma once
// A sunken box showing one line of sample text centred in a font, in a text
// colour on a background colour; what does not fit is cut at the box's edges.

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

class CAppearancePreview : public QFrame {
public:
    explicit CAppearancePreview(QWidget* pParent);

    // Repaints with the new look.
    void SetLook(const QFont& font, const QColor& crBack, const QColor& crText, const QString& strSample);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    QColor m_crBack;
    QColor m_crText;
    QString m_strSample;
};
