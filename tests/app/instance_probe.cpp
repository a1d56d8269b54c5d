// Runs the instance check as the program does. Prints "first" or "second";
// a first copy then prints "shown" for each request to show its windows and
// stays until it has seen EXPECTED of them or STAY_MS have passed.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "app/single_instance.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: instance_probe FOLDER STAY_MS [EXPECTED]\n", stderr);
        return 2;
    }
    SingleInstance instance(arguments.at(1));
    if (instance.ActivateRunningInstance() == 1) {
        std::puts("second");
        return 0;
    }
    std::puts("first");
    std::fflush(stdout);
    const int expected = arguments.size() > 3 ? arguments.at(3).toInt() : -1;
    int shown = 0;
    QObject::connect(&instance, &SingleInstance::activationRequested, [&shown, expected] {
        std::puts("shown");
        std::fflush(stdout);
        if (++shown == expected) {
            QCoreApplication::quit();
        }
    });
    QTimer::singleShot(arguments.at(2).toInt(), &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
