#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <map>

class QAction;

// What an update rule says about its command: can it run, is it shown pressed.
struct CommandState {
    bool enabled = true;
    bool checked = false;

    friend bool operator==(const CommandState&, const CommandState&) = default;
};

// The program's commands by number, each with its handler and update rule.
// Rules are evaluated in one pass when the event loop is next free after
// something asked for it (a command ran, the user pressed a key or a button),
// never by polling; listeners hear only of the states that changed. A command
// runs only if its rule enables it at that moment, whoever issued it.
class CommandTable : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<CommandState()>;

    explicit CommandTable(QObject* parent = nullptr);

    // Registering a number again replaces its handler and rule. Without a rule
    // the command is always enabled and never checked. The new rule is first
    // evaluated in the next pass.
    void Register(int nId, Handler handler, UpdateRule rule = {});

    // Runs the handler if the command is known and its rule enables it now;
    // otherwise drops the command. Returns whether the handler ran.
    bool Execute(int nId);

    // The state as of the last pass; an unknown command is disabled.
    CommandState State(int nId) const;

    // Asks for one pass when the event loop is next free; requests made before
    // then share that pass.
    void RequestUpdate();
    // The pass itself, at once: for a menu that is about to open.
    void UpdateNow();

    // Keeps the action's enabled and checked states in line with the command
    // and makes its triggered() run the command. The caller decides whether the
    // action is checkable (only checkable actions show a check mark).
    void Bind(int nId, QAction* pAction);

    // Makes the application's user input ask for a pass: mouse buttons, wheel,
    // keys, input method, focus, window activation, showing and hiding.
    void UpdateOnUserInput();

signals:
    void stateChanged(int nId, CommandState state);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Command {
        Handler handler;
        UpdateRule rule;
        CommandState state;
    };

    static CommandState Evaluate(const Command& command);

    std::map<int, Command> m_commands;
    QTimer m_updateTimer;
};
