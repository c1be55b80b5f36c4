// Runs the built lnchain-cli in a child process, as a user would.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct CliRun {
    // Stays -1, with both texts empty, when the child did not end normally.
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the program with the given arguments and locale (LC_ALL), no display.
inline CliRun RunCliArguments(const QStringList& arguments, const char* locale = "C.UTF-8")
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"LANG", "LANGUAGE", "LC_NUMERIC", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // LC_ALL outranks LANG and the other LC_ variables, so the child runs in the locale asked for,
    // whatever the test machine has set.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LNCHAIN_CLI_PATH), arguments);
    CliRun run;
    // Also false when the program could not be started; a crash shows in the exit status. The
    // limit is 120000 ms, two minutes.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
    {
        ADD_FAILURE() << "lnchain-cli did not finish: " << process.errorString().toStdString();
        // Kill, then wait, so that no child is still running when the QProcess is destroyed on
        // return.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Status = process.exitCode();
    run.Out = process.readAllStandardOutput().toStdString();
    run.Err = process.readAllStandardError().toStdString();
    return run;
}

inline CliRun RunCli(const std::vector<const char*>& args, const char* locale = "C.UTF-8")
{
    QStringList arguments;
    for (const char* arg : args)
        arguments << QString::fromUtf8(arg);
    return RunCliArguments(arguments, locale);
}
