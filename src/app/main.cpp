// autodelve: command line and start-up.
#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "masterdata/Tables.h"

int main(int argc, char** argv) {
    CLI::App app{"autodelve: an auto-battle dungeon crawler"};
    app.set_version_flag("--version", std::string("autodelve ") + AD_VERSION);

    std::string dumpTable;
    app.add_option("--dump-table", dumpTable, "Print a master-data table as TSV and exit");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "autodelve: " << e.what() << " (see --help)\n";
        return 2;
    }

    if (!dumpTable.empty()) {
        const ad::md::TableEntry* t = ad::md::FindTable(dumpTable);
        if (!t) {
            std::cerr << "autodelve: unknown table '" << dumpTable << "'; known tables:";
            for (const auto& e : ad::md::AllTables()) std::cerr << ' ' << e.name;
            std::cerr << '\n';
            return 2;
        }
        t->dump(std::cout);
        return 0;
    }

    std::cout << "autodelve " << AD_VERSION << "\n";
    return 0;
}
