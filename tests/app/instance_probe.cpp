// Runs the instance check as the program does. Prints "first" or "second";
// a first copy then stays for the given milliseconds and prints "shown" for
// each request to show its windows.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "app/single_instance.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: instance_probe FOLDER STAY_MS\n", stderr);
        return 2;
    }
    SingleInstance instance(arguments.at(1));
    if (instance.ActivateRunningInstance() == 1) {
        std::puts("second");
        return 0;
    }
    std::puts("first");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        std::puts("shown");
        std::fflush(stdout);
    });
    QTimer::singleShot(arguments.at(2).toInt(), &application, &QCoreApplication::quit);
    return QCoreApplication::exec();
}
