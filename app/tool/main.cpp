// darts-tool: what a designer of the game reaches for, one subcommand per
// task, each answering with one JSON object on stdout.

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "darts/core/game_configuration_loader.h"
#include "tool_command.h"
#include "tool_commands.h"

namespace {

// name is compared with argv[1], usage is printed after "usage: ", and run receives the arguments
// behind the subcommand's name and returns the exit status of the process.
struct Subcommand {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// Both the usage listing and the lookup walk this table, so a new subcommand needs just a row
// here. Adjacent literals join into one usage string, so the space that ends a piece must stay.
const Subcommand kSubcommands[] = {
    {"score", "darts-tool score X Y [--scale S]", DartsTool::RunScore},
    {"throw",
     "darts-tool throw --accumulate-time T --start-y Y0 --end-y Y1 --start-x X0 --end-x X1 "
     "--screen-height H --dart-pos x,y,z [--fly] [--config FILE]",
     DartsTool::RunThrow},
    {"checkout", "darts-tool checkout SCORE DART_INDEX", DartsTool::RunCheckout},
    {"simulate",
     "darts-tool simulate --mode 301|501|countup|cricket|aroundtheclock --difficulty easy|normal|hard "
     "--matches N --seed S [--player-spread MM] [--player-as easy|normal|hard] [--config FILE]",
     DartsTool::RunSimulate},
};

void PrintUsage(std::ostream& out)
{
    for (const Subcommand& command : kSubcommands)
        out << "usage: " << command.usage << "\n";
}

// Matches the whole name, case included. The result points into the static table, so it stays
// valid for the whole run; nullptr means no such subcommand.
const Subcommand* FindSubcommand(const char* name)
{
    for (const Subcommand& command : kSubcommands) {
        if (std::strcmp(command.name, name) == 0)
            return &command;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come first: without a subcommand there is no argv[1] to look up, and argv + 2 would lie
    // past argv + argc when the vector is built.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return DartsTool::kExitUsage;
    }
    const Subcommand* command = FindSubcommand(argv[1]);
    if (command == nullptr) {
        std::cerr << "darts-tool: unknown command \"" << argv[1] << "\"\n";
        PrintUsage(std::cerr);
        return DartsTool::kExitUsage;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    // UsageError is itself a std::exception, so its handler has to stand before the general one;
    // otherwise a bad command line would end with status 1 and no usage line.
    try {
        return command->run(args);
    } catch (const DartsTool::UsageError& error) {
        std::cerr << "darts-tool " << command->name << ": " << error.what() << "\n"
                  << "usage: " << command->usage << "\n";
        return DartsTool::kExitUsage;
    } catch (const Ovrant::Darts::GameLogic::Core::GameConfigurationError& error) {
        // A broken configuration is not a mistake in the command's form, so the message goes out
        // without the usage line, though the exit status is the same.
        std::cerr << error.what() << "\n";
        return DartsTool::kExitUsage;
    } catch (const std::exception& error) {
        // Never an abort: whatever else went wrong is said and the run fails.
        std::cerr << "darts-tool " << command->name << ": " << error.what() << "\n";
        return 1;
    }
}
