#include "platform/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/command_ids.h"
#include "platform/command_table.h"

namespace {

// The command of the accelerator the key event is, or 0.
int AcceleratorCommand(const QKeyEvent& event)
{
    const QKeySequence pressed(QKeyCombination(event.modifiers(), static_cast<Qt::Key>(event.key())));
    for (const Accelerator& accelerator : AcceleratorTable()) {
        if (accelerator.keys == pressed) {
            return accelerator.nCommand;
        }
    }
    return 0;
}

// Sees every key of the window before its widgets do, the way a frame applies
// its accelerator table before a message is dispatched: a focused line edit
// never gets Ctrl+C for its own copy. Qt's shortcuts are not used, because a
// tool window also matches its parent window's shortcuts, which makes the same
// key ambiguous there and fires neither.
class AcceleratorFilter : public QObject {
public:
    AcceleratorFilter(QWidget* window, CommandTable& commands)
        : QObject(window), m_pWindow(window), m_commands(commands)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isKey = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (!isKey || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_pWindow) {
            return false;
        }
        const int command = AcceleratorCommand(*static_cast<QKeyEvent*>(event));
        if (command == 0) {
            return false;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // deliver it as a key press, which is taken below
        } else {
            m_commands.Execute(command);
        }
        return true;
    }

private:
    QWidget* m_pWindow;
    CommandTable& m_commands;
};

} // namespace

const std::array<Accelerator, 1>& AcceleratorTable()
{
    static const std::array<Accelerator, 1> table = {{
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_COPY_VERSE},
    }};
    return table;
}

void InstallAccelerators(QWidget* window, CommandTable& commands) { new AcceleratorFilter(window, commands); }
