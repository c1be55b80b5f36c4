#include "cli/CommandLine.h"

#include "cli/CommandErrors.h"
#include "extended/Extended.h"

#include <cstdio>
#include <iostream>
#include <new>

namespace {

constexpr const char* kProgram = "lnchain-cli";
constexpr const char* kVersion = LNCHAIN_VERSION;  // project(VERSION) of the build

// -h or --help anywhere before a "--".
bool AsksForHelp(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        if (word == "--")
            return false;
        if (word == "-h" || word == "--help")
            return true;
    }
    return false;
}

std::string ExampleList(const std::vector<std::string>& examples)
{
    std::string text;
    for (const std::string& example : examples)
        text += "  " + example + "\n";
    return text;
}

}  // namespace

void PrintNote(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
}

std::string VersionText()
{
    return std::string(kProgram) + " " + kVersion + " (CLI11 " CLI11_VERSION ")";
}

TCommandLine::TCommandLine()
    : FApp("The continued fraction of LnChain for ln(1 + x) without the window: its series as text,\n"
           "its two plots as pictures, and how it converges beside the classical fraction. No display\n"
           "needed.",
           kProgram)
{
    FApp.set_version_flag("--version", VersionText(), "Print the version and exit");
    FApp.set_help_flag("-h,--help", "Print this help and exit");
    FApp.require_subcommand(1);
    FApp.footer([this] { return Footer(); });
}

std::string TCommandLine::Footer() const
{
    return "Examples:\n" + ExampleList(FExamples) +
           "\n'lnchain-cli COMMAND --help' shows the options and examples of a command.\n"
           "Numbers take the full stop as the decimal separator, and the one of the regional settings\n"
           "too (a decimal comma in a Russian or German locale, say); output always uses the full stop.\n"
           "\nExit status: 0 success, 1 a fault of the computation (nothing is written then) or a plot\n"
           "that could not be drawn, 2 a usage error.";
}

CLI::App& TCommandLine::AddCommand(const std::string& name, const std::string& summary,
                                   const std::string& details, const std::vector<std::string>& examples)
{
    CLI::App* command = FApp.add_subcommand(name, summary);
    command->set_help_flag("-h,--help", "Print this help and exit");
    std::string footer = details;
    if (!examples.empty())
    {
        footer += (footer.empty() ? "" : "\n\n") + std::string("Examples:\n") + ExampleList(examples);
        FExamples.push_back(examples.front());
    }
    command->footer(footer);
    return *command;
}

void TCommandLine::CheckCommandName(int argc, const char* const* argv) const
{
    std::string names;
    for (const CLI::App* command : FApp.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + command->get_name();
    if (argc < 2)
        throw TUsageError("a command is required: " + names + " ('lnchain-cli --help' tells more)");
    // The program's own options are flags, so the first word that is not an
    // option must be a command.
    for (int i = 1; i < argc; ++i)
    {
        const std::string word = argv[i];
        if (word.empty() || word[0] == '-')
            continue;
        for (const CLI::App* command : FApp.get_subcommands({}))
            if (command->check_name(word))
                return;
        throw TUsageError("\"" + word + "\" is not a command: " + names);
    }
}

int TCommandLine::Run(int argc, const char* const* argv)
{
    try
    {
        CheckCommandName(argc, argv);
        FApp.parse(argc, argv);
        return kExitSuccess;
    }
    catch (const CLI::ParseError& error)
    {
        // Help and version are "errors" with exit code 0 that CLI11 prints
        // itself, on stdout.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return FApp.exit(error);
        // The options' checks run before CLI11 looks at the help flag; help
        // asked for beside a bad value is still help (of the command named).
        if (AsksForHelp(argc, argv))
            return FApp.exit(CLI::CallForHelp());
        PrintNote(error.what());
        return kExitUsage;
    }
    catch (const TUsageError& error)
    {
        PrintNote(error.what());
        return kExitUsage;
    }
    catch (const TFaultError& error)
    {
        PrintNote(error.what());
        return kExitFault;
    }
    catch (const EMathError& error)
    {
        PrintNote(error.what());
        return kExitFault;
    }
    catch (const std::bad_alloc&)
    {
        PrintNote("out of memory");
        return kExitFault;
    }
    // Anything else that reaches the top (a failure of the toolkit or the
    // library, say) is still one line and a fault, never std::terminate.
    catch (const std::exception& error)
    {
        PrintNote(error.what());
        return kExitFault;
    }
    catch (...)
    {
        PrintNote("an unexpected error ended the command");
        return kExitFault;
    }
}
