/*
 * Steps a whole number held as text in a line edit, from two arrow buttons or the edit's own Up
 * and Down keys. Both routes end in StepBy, which reads the text, moves the number within the
 * range and writes it back. The edit is reached through a QPointer, so steps do nothing once it is
 * destroyed. SetBuddy has to be called before steps have an effect.
 */
#include "dialogs/up_down_control.h"

#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

QToolButton* MakeArrow(QWidget* pParent, Qt::ArrowType arrow, const QString& strName)
{
    auto* pButton = new QToolButton(pParent);
    pButton->setObjectName(strName);
    pButton->setArrowType(arrow);
    pButton->setFocusPolicy(Qt::NoFocus);
    // Holding the button down keeps sending clicked, so the number keeps stepping.
    pButton->setAutoRepeat(true);
    // The two halves share the buddy's height, however tall a tool button would like to be.
    pButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    return pButton;
}

} // namespace

CUpDownControl::CUpDownControl(QWidget* pParent)
    : QWidget(pParent), m_pBtnUp(MakeArrow(this, Qt::UpArrow, QStringLiteral("upArrow"))),
      m_pBtnDown(MakeArrow(this, Qt::DownArrow, QStringLiteral("downArrow")))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pBtnUp);
    pLayout->addWidget(m_pBtnDown);
    connect(m_pBtnUp, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(m_pBtnDown, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void CUpDownControl::SetBuddy(QLineEdit* pEdit)
{
    if (m_pBuddy != nullptr) {
        m_pBuddy->removeEventFilter(this);
    }
    m_pBuddy = pEdit;
    if (m_pBuddy != nullptr) {
        m_pBuddy->installEventFilter(this);
    }
    // The size hint takes its height from the buddy, so a layout must ask again.
    updateGeometry();
}

void CUpDownControl::SetRange(int nLower, int nUpper) { std::tie(m_nLower, m_nUpper) = std::minmax(nLower, nUpper); }

void CUpDownControl::StepBy(int nSteps)
{
    QLineEdit* pBuddy = m_pBuddy.data();
    if (pBuddy == nullptr) {
        return;
    }
    bool bNumber = false;
    const qlonglong nShown = pBuddy->text().trimmed().toLongLong(&bNumber);
    const qlonglong nFrom = bNumber ? nShown : m_nPosition;
    // Clamping the shown number first keeps the sum far from overflow.
    const qlonglong nStart = std::clamp<qlonglong>(nFrom, qlonglong{m_nLower} - 1, qlonglong{m_nUpper} + 1);
    m_nPosition = static_cast<int>(std::clamp<qlonglong>(nStart + nSteps, m_nLower, m_nUpper));
    pBuddy->setText(QString::number(m_nPosition));
}

QSize CUpDownControl::sizeHint() const
{
    const int nWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QLineEdit* pBuddy = m_pBuddy.data();
    const int nHeight = pBuddy != nullptr ? pBuddy->sizeHint().height() : QWidget::sizeHint().height();
    return {nWidth, nHeight};
}

bool CUpDownControl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The type first: the buddy's own destructor sends events through here, and
    // reading the QPointer then would cast an object that is no longer a QLineEdit.
    if (pEvent->type() == QEvent::KeyPress && m_pBuddy != nullptr && pWatched == m_pBuddy.data()) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Arrow keys on the keypad count as well, but Ctrl+Up or Shift+Up goes on to the edit.
        const Qt::KeyboardModifiers modifiers = pKey->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier && (pKey->key() == Qt::Key_Up || pKey->key() == Qt::Key_Down)) {
            StepBy(pKey->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}
