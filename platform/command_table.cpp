/*
 * Maps each command number to a handler, an update rule and the state found by the last pass.
 * Registering, executing and filtered input events all request a pass through one shared timer.
 * UpdateNow() runs the rules, stores the states that differ and then emits stateChanged, which
 * bound actions follow. State() reads only the stored result, whereas Execute() asks the rule
 * afresh.
 */
#include "platform/command_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

void Apply(QAction* pAction, CommandState state)
{
    pAction->setEnabled(state.enabled);
    // setChecked() emits toggled() but not triggered(), so applying a state does not run the
    // command.
    pAction->setChecked(state.checked);
}

} // namespace

CommandTable::CommandTable(QObject* parent) : QObject(parent)
{
    m_updateTimer.setSingleShot(true);
    // A zero interval fires once the event loop has dealt with the events already queued.
    m_updateTimer.setInterval(0);
    connect(&m_updateTimer, &QTimer::timeout, this, &CommandTable::UpdateNow);
}

void CommandTable::Register(int nId, Handler handler, UpdateRule rule)
{
    // The stored state is left alone: {true, false} for a new number, the old one for a replaced
    // number, until the pass runs.
    Command& command = m_commands[nId];
    command.handler = std::move(handler);
    command.rule = std::move(rule);
    RequestUpdate();
}

bool CommandTable::Execute(int nId)
{
    const auto it = m_commands.find(nId);
    if (it == m_commands.end()) {
        return false;
    }
    // The last pass may be stale: ask the rule now.
    if (!Evaluate(it->second).enabled || !it->second.handler) {
        RequestUpdate();
        return false;
    }
    // A copy: the handler may register commands, or run a nested event loop.
    const Handler handler = it->second.handler;
    handler();
    RequestUpdate();
    return true;
}

CommandState CommandTable::State(int nId) const
{
    const auto it = m_commands.find(nId);
    return it != m_commands.end() ? it->second.state : CommandState{false, false};
}

void CommandTable::RequestUpdate()
{
    if (!m_updateTimer.isActive()) {
        m_updateTimer.start();
    }
}

void CommandTable::UpdateNow()
{
    m_updateTimer.stop();
    std::vector<int> changed;
    for (auto& [nId, command] : m_commands) {
        const CommandState state = Evaluate(command);
        if (state != command.state) {
            command.state = state;
            changed.push_back(nId);
        }
    }
    // Told only after the pass, so that a listener sees every new state.
    for (const int nId : changed) {
        // Read again at the emit: a listener may have run another pass meanwhile, and the newest
        // state is the one to send.
        emit stateChanged(nId, State(nId));
    }
}

void CommandTable::Bind(int nId, QAction* pAction)
{
    Apply(pAction, State(nId));
    // With pAction as the context, the connection ends when the action is destroyed, so the
    // captured pointer stays valid.
    connect(this, &CommandTable::stateChanged, pAction, [nId, pAction](int nChanged, CommandState state) {
        if (nChanged == nId) {
            Apply(pAction, state);
        }
    });
    // The handler may delete the action, hence the QPointer.
    connect(pAction, &QAction::triggered, this, [this, nId, action = QPointer<QAction>(pAction)] {
        Execute(nId);
        // A checkable action has toggled itself; only the rule may do that, as
        // it stands after the handler ran.
        UpdateNow();
        if (action) {
            Apply(action, State(nId));
        }
    });
}

void CommandTable::UpdateOnUserInput()
{
    if (QCoreApplication* pApp = QCoreApplication::instance()) {
        pApp->installEventFilter(this);
    }
}

bool CommandTable::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // The filter sees an event before its receiver does, so it only requests a pass; the rules run
    // later, once the event has taken effect.
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Show:
    case QEvent::Hide:
        RequestUpdate();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pWatched, pEvent);
}

CommandState CommandTable::Evaluate(const Command& command) { return command.rule ? command.rule() : CommandState{}; }
