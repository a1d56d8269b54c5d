/*
 * Turns a Windows-1251 text into a small shaped window and handles its mouse, keys and settings.
 * The text passes through three steps in a fixed order: LayoutText splits and measures it in
 * m_font, RecalcShape derives mask and size from m_sizeText, and RenderImage draws m_shownLines
 * into m_bmpImage, which paintEvent copies. A change of text or font needs all three; a change of
 * colours alone needs just the last, followed by update(). The arrow keys go through the shared
 * command table.
 */
#include "verse_window/verse_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <string_view>

#include "app/command_ids.h"
#include "app/settings_store.h"
#include "app/settings_table.h"
#include "app/window_pos.h"
#include "core/cp1251.h"
#include "platform/accelerators.h"
#include "platform/clipboard_writer.h"
#include "platform/command_table.h"
#include "platform/help_opener.h"
#include "platform/message_boxes.h"
#include "verse_window/verse_window_look.h"
#include "verse_window/verse_window_x11.h"

#ifndef STROFIKI_CONTACT_MAIL
#define STROFIKI_CONTACT_MAIL "strofiki@example.org"
#endif

namespace {

constexpr std::string_view kSection = settings::VerseWindowSection;
constexpr int kShowNormal = 1;

// Shown only if no verse ever arrives, which means something went wrong.
std::string PlaceholderText()
{
    std::string text;
    cp1251::FromUtf8("Ошибка непредвиденная случилась с прогой !!!\r\nСвяжитесь с автором " STROFIKI_CONTACT_MAIL,
        cp1251::kDefaultChar, text);
    return text;
}

QString ToQString(std::string_view cp1251Text) { return QString::fromStdString(cp1251::ToUtf8(cp1251Text)); }

// The same shape for the mask, the fill and the outline, so the outline is
// exactly the mask's edge.
QRegion RoundedRegion(const QSize& size)
{
    // CornerEllipse is the full width of the corner ellipse, while addRoundedRect takes radii, so
    // 10 gives corners of radius 5.
    QPainterPath path;
    path.addRoundedRect(
        QRectF(QPointF(0, 0), QSizeF(size)), ROrizUro::CornerEllipse / 2.0, ROrizUro::CornerEllipse / 2.0);
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill);
}

// The region's pixels with a neighbour outside it: a 1-pixel frame.
QRegion FrameOf(const QRegion& region)
{
    // A pixel survives the intersection when its left, right, upper and lower neighbours are in
    // the region too; diagonal ones are not asked. A 5 by 5 square keeps an inner 3 by 3, which
    // leaves a frame of 16 pixels.
    const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1)
        & region.translated(0, -1);
    return region - inner;
}

PlacementRect PrimaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect rect = screen->geometry();
    // Right and bottom lie one past the last pixel, unlike QRect::right(): a screen 1920 wide at 0
    // yields 1920, not 1919. StoreSettings builds its rectangle the same way.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

// The default colours must be set before LoadAppearance, which passes them on as defaults, and the
// font it builds must exist before LayoutText measures with it.
ROrizUro::ROrizUro(SettingsStore& settings, CommandTable& commands, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::FramelessWindowHint), m_settings(settings), m_commands(commands),
      m_strText(PlaceholderText()), m_crText(static_cast<std::uint32_t>(settings::DefaultTextColor)),
      m_crBack(static_cast<std::uint32_t>(settings::DefaultBackColor))
{
    // Paint copies the whole image; Qt has nothing to erase.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Bla Bla Bla !!!"));

    m_flashTimer.setSingleShot(true);
    m_flashTimer.setInterval(FlashMs);
    m_flashTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_flashTimer, &QTimer::timeout, this, &ROrizUro::OnFlashTimer);

    RestorePlacement();
    LoadAppearance();
    LayoutText();
    RecalcShape();
    // The placeholder must be readable if no verse ever comes.
    RenderImage();
    InstallAccelerators(this, commands);
}

ROrizUro::~ROrizUro() = default;

void ROrizUro::RestorePlacement()
{
    // Just the top-left corner is taken from the stored place; the size comes from the text in
    // RecalcShape.
    const std::optional<WindowPlacement> placement = ReadWindowPos(m_settings, kSection, PrimaryScreenRect());
    if (placement) {
        move(placement->normalPosition.left, placement->normalPosition.top);
    } else {
        m_bFirstRun = true;
        move(FirstRunPosition);
    }
}

void ROrizUro::LoadAppearance()
{
    // The settings hold signed integers, so the colour is cast on the way in and out; its 32 bits
    // survive the round trip unchanged.
    m_crText = static_cast<std::uint32_t>(
        m_settings.GetProfileInt(kSection, settings::TextColorEntry, static_cast<std::int32_t>(m_crText)));
    m_crBack = static_cast<std::uint32_t>(
        m_settings.GetProfileInt(kSection, settings::BackColorEntry, static_cast<std::int32_t>(m_crBack)));
    const QString strFont = m_settings.GetProfileString(kSection, settings::FontEntry);
    if (!strFont.isEmpty()) {
        if (std::optional<LogFont> lf = ParseLogFont(strFont.toStdString())) {
            m_lf = *lf;
        }
    }
    m_font = FontFromLogFont(m_lf);
}

void ROrizUro::SaveAppearance()
{
    m_settings.WriteProfileInt(kSection, settings::BackColorEntry, static_cast<std::int32_t>(m_crBack));
    m_settings.WriteProfileInt(kSection, settings::TextColorEntry, static_cast<std::int32_t>(m_crText));
    m_settings.WriteProfileString(kSection, settings::FontEntry, QString::fromStdString(FormatLogFont(m_lf)));
}

void ROrizUro::StoreSettings()
{
    // The group object must live to the end of the function, so that SaveAppearance's entries fall
    // within it as well as the placement.
    const SettingsWriteGroup group(m_settings);
    WindowPlacement placement;
    placement.flags = isMaximized() ? PlacementRestoreToMaximized : 0;
    placement.showCmd = kShowNormal;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    placement.normalPosition = {x(), y(), x() + width(), y() + height()};
    WriteWindowPos(m_settings, kSection, placement);
    SaveAppearance();
}

QStringList ROrizUro::SplitLines(const QString& strText)
{
    // Empty lines count: "a", two CR LF and "b" give three lines, and an empty text gives one
    // empty line, so the window keeps one line's height.
    return strText.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
}

QSize ROrizUro::MeasureText(const QFontMetrics& metrics, const QStringList& lines)
{
    int nWidth = 0;
    for (const QString& line : lines) {
        nWidth = std::max(nWidth, metrics.horizontalAdvance(line));
    }
    // RenderImage steps down by the same metrics.height(), so the two must change together. Three
    // lines of height 16 make 48.
    return {nWidth, static_cast<int>(lines.size()) * metrics.height()};
}

void ROrizUro::LayoutText()
{
    m_shownLines = SplitLines(ToQString(m_strText));
    m_sizeText = MeasureText(QFontMetrics(m_font), m_shownLines);
}

void ROrizUro::RecalcShape()
{
    // A text of 200 by 48 gives a window of 220 by 68. RenderImage repeats this sum, and the image
    // fits the window only while both agree.
    const QSize size = m_sizeText + QSize(2 * Margin, 2 * Margin);
    setMask(RoundedRegion(size));
    resize(size);
}

void ROrizUro::RenderImage()
{
    const QSize size = m_sizeText + QSize(2 * Margin, 2 * Margin);
    const qreal dpr = devicePixelRatioF();
    // Allocated in device pixels, while the ratio set on it lets the painting below stay in
    // logical ones: at a ratio of 2, 220 by 68 becomes 440 by 136.
    m_bmpImage = QPixmap(size * dpr);
    m_bmpImage.setDevicePixelRatio(dpr);
    m_bmpImage.fill(Qt::transparent);

    QPainter painter(&m_bmpImage);
    const QRegion shape = RoundedRegion(size);
    painter.setClipRegion(shape);
    painter.fillRect(QRect(QPoint(0, 0), size), ColorFromColorRef(m_crBack));
    painter.setClipRegion(FrameOf(shape));
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);

    const QRect textRect(QPoint(Margin, Margin), m_sizeText);
    // Replaces the frame's clip and keeps glyphs that reach beyond the measured text off the
    // outline.
    painter.setClipRect(textRect);
    painter.setFont(m_font);
    painter.setPen(ColorFromColorRef(m_crText));
    const QFontMetrics metrics(m_font);
    // drawText places a line by its baseline, not its top. With an ascent of 12 and a height of
    // 16, three lines get the baselines 22, 38 and 54.
    int nBaseline = Margin + metrics.ascent();
    for (const QString& line : std::as_const(m_shownLines)) {
        painter.drawText(QPoint(Margin, nBaseline), line);
        nBaseline += metrics.height();
    }
}

// Null counts as an empty text. For a flash the colours are swapped just while the image is drawn
// and swapped back before returning, so SaveAppearance and the timer's redraw find the real ones.
// A call without a flash leaves a running timer alone; its redraw then repeats the same image.
void ROrizUro::SetVerseText(const char* cp1251Text, bool bFlash)
{
    m_strText = cp1251Text != nullptr ? cp1251Text : "";
    LayoutText();
    RecalcShape();
    if (bFlash) {
        std::swap(m_crBack, m_crText);
        m_flashTimer.start(); // a second flash restarts the 50 ms
    }
    RenderImage();
    update();
    if (bFlash) {
        std::swap(m_crBack, m_crText);
    }
}

void ROrizUro::OnFlashTimer()
{
    RenderImage();
    update();
}

void ROrizUro::SetTopicTip(const char* cp1251Title)
{
    m_strTopicTitle = ToQString(cp1251Title != nullptr ? cp1251Title : "");
    setToolTip(m_strTopicTitle);
}

void ROrizUro::GetAppearance(LogFont& lf, std::uint32_t& crBack, std::uint32_t& crText) const
{
    lf = m_lf;
    crBack = m_crBack;
    crText = m_crText;
}

void ROrizUro::SetAppearance(const LogFont& lf, std::uint32_t crBack, std::uint32_t crText)
{
    m_lf = lf;
    m_lf.lfCharSet = CyrillicCharSet;
    m_crBack = crBack;
    m_crText = crText;
    m_font = FontFromLogFont(m_lf);
    // A new font can change the window's size, so all three steps run. The redraw uses the real
    // colours and thus ends a running flash early.
    LayoutText();
    RecalcShape();
    RenderImage();
    update();
}

void ROrizUro::SetTopmost(bool bTopmost)
{
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, bTopmost);
    // setWindowFlags() would re-create and hide the window; the platform
    // window changes the state of a mapped window in place.
    overrideWindowFlags(flags);
    // Null until Qt has created the platform window; the flags recorded above then apply when it
    // is created.
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
}

bool ROrizUro::CopyToClipboard(ClipboardWriter& clipboard, MessagePrompter& messages)
{
    QString strTitle = m_strTopicTitle;
    while (strTitle.endsWith(u' ') || strTitle.endsWith(u'\t')) {
        strTitle.chop(1);
    }
    const QString strCopy = m_shownLines.join(u'\n') + u'\n' + QStringLiteral("— Строфики, «") + strTitle + u'»';
    if (!clipboard.SetText(strCopy)) {
        messages.ShowProgramMessage(this, QStringLiteral("Failed copy to clipboard!"));
        return false;
    }
    return true;
}

void ROrizUro::RegisterCopyCommand(ClipboardWriter& clipboard, MessagePrompter& messages)
{
    // The lambda holds the window and both services without owning them, so all three must outlive
    // the last run of the command.
    m_commands.Register(ID_COPY_VERSE, [this, &clipboard, &messages] { CopyToClipboard(clipboard, messages); });
}

void ROrizUro::SendIfEnabled(int nCommand) { m_commands.Execute(nCommand); }

void ROrizUro::paintEvent(QPaintEvent* /*event*/)
{
    if (m_bmpImage.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bmpImage);
}

void ROrizUro::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped; the window manager may have dropped
    // the states while the window was withdrawn, so they go on every show.
    if (!event->spontaneous()) {
        SetSkipTaskbarHints(*this);
    }
    QWidget::showEvent(event);
}

void ROrizUro::closeEvent(QCloseEvent* event)
{
    StoreSettings();
    event->accept();
    emit closed();
}

void ROrizUro::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_bDragging = true;
        // Kept in global coordinates, because local ones would shift as the window moves under the
        // pointer.
        m_ptDragLast = event->globalPosition().toPoint();
        setCursor(Qt::ClosedHandCursor);
    } else if (event->button() == Qt::RightButton) {
        ShowContextMenu(false, event->globalPosition().toPoint());
    }
}

void ROrizUro::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging) {
        return;
    }
    const QPoint ptNow = event->globalPosition().toPoint();
    move(pos() + (ptNow - m_ptDragLast));
    m_ptDragLast = ptNow;
}

void ROrizUro::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bDragging) {
        m_bDragging = false;
        setCursor(Qt::OpenHandCursor);
    }
}

void ROrizUro::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so it
    // starts no drag.
    if (event->button() == Qt::LeftButton) {
        emit showToolWindowRequested();
    }
}

void ROrizUro::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        SendIfEnabled(ID_PREV_VERSE);
        break;
    case Qt::Key_Right:
        SendIfEnabled(ID_NEXT_VERSE);
        break;
    case Qt::Key_F1:
        // F1 counts as handled even when there is no help to open; it does not go on to the base
        // class.
        if (m_pServices && m_pServices->help != nullptr) {
            m_pServices->help->OpenContext(HelpContext);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
