// The command line of lnchain-cli: the program-wide options (--help,
// --version), the commands, and the mapping of every failure to a message on
// stderr and an exit status.
//
// Each command lives in its own file pair and adds itself with AddCommand:
//
//     CLI::App& table = commandLine.AddCommand("table", "Writes ...", "What it does ...",
//                                              {"lnchain-cli table ..."});
//     table.add_option(...);
//     table.callback([...] { ... });
//
// The callback runs once the whole line is parsed. It reports a bad value
// with TUsageError (exit status 2) and a failed job with TFaultError (1).
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

class TCommandLine {
public:
    TCommandLine();

    // A new command. The summary (one line) appears in the program's help;
    // the command's own help adds the details (lines of at most 100
    // characters) and the examples. The program's help also lists the first
    // example of every command.
    CLI::App& AddCommand(const std::string& name, const std::string& summary, const std::string& details,
                         const std::vector<std::string>& examples);

    // Parses the arguments and runs the chosen command. Returns the exit
    // status: 0 success (help and version included), 1 a fault of the job, 2 a
    // usage error. Every failure is one line "lnchain-cli: ..." on stderr.
    int Run(int argc, const char* const* argv);

private:
    std::string Footer() const;
    // A first word that names no command: a clearer message than CLI11's.
    void CheckCommandName(int argc, const char* const* argv) const;

    CLI::App FApp;
    std::vector<std::string> FExamples;
};

// "lnchain-cli 1.0.0 (CLI11 2.1.2)"
std::string VersionText();

// A remark that is not a failure, as one line "lnchain-cli: ..." on stderr.
void PrintNote(const std::string& message);
