#include "platform/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include "app/command_ids.h"
#include "platform/command_table.h"

namespace {

bool IsAccelerator(const QKeyEvent& event)
{
    const QKeySequence pressed(QKeyCombination(event.modifiers(), static_cast<Qt::Key>(event.key())));
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (accelerator.keys == pressed) {
            return true;
        }
    }
    return false;
}

// The window's accelerators come before its widgets' own use of a key (a line
// edit would take Ctrl+C to copy its own text): the shortcut override that a
// focused widget asks for is refused for accelerator keys.
class AcceleratorPriority : public QObject {
public:
    explicit AcceleratorPriority(QWidget* window) : QObject(window), m_pWindow(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) {
            return false;
        }
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != m_pWindow || !IsAccelerator(*static_cast<QKeyEvent*>(event))) {
            return false;
        }
        event->ignore();
        return true;
    }

private:
    QWidget* m_pWindow;
};

} // namespace

const std::array<Accelerator, 1>& AcceleratorTable()
{
    static const std::array<Accelerator, 1> table = {{
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_COPY_VERSE},
    }};
    return table;
}

void InstallAccelerators(QWidget* window, CommandTable& commands)
{
    new AcceleratorPriority(window);
    for (const Accelerator& accelerator : AcceleratorTable()) {
        auto* shortcut = new QShortcut(accelerator.keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        const int command = accelerator.nCommand;
        QObject::connect(
            shortcut, &QShortcut::activated, &commands, [&commands, command] { commands.Execute(command); });
    }
}
