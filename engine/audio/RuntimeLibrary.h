#pragma once
// A shared library opened at run time, and the table of its functions a
// caller resolves from it. The sound libraries are not linked: a phone has
// neither SDL nor libmpg123, and on the desktop they load only once the
// audio device opens. A missing or broken copy turns sound off instead of
// stopping the program from starting.
//
// loadOnce<Table>() opens the file once per process (Table::kDefaultFile,
// or the one the environment variable Table::kFileVariable names) and fills
// the table through Table::resolveAll(library, table, error); the outcome is
// kept, so later calls answer at once. A complete library is never closed
// and its table never destroyed: SDL's audio thread and the opener's worker
// may still call in while the process ends.
#include <mutex>
#include <string>

namespace engine {

class RuntimeLibrary {
public:
    explicit RuntimeLibrary(std::string file) : file_(std::move(file)) {}

    // False with "cannot load FILE: why" in `error`.
    bool open(std::string& error);
    // False with "FILE lacks NAME: why" in `error`.
    template <typename Function>
    bool resolve(const char* name, Function& slot, std::string& error) {
        void* found = address(name, error);
        slot = reinterpret_cast<Function>(found);
        return found != nullptr;
    }
    void close();
    const std::string& file() const { return file_; }

    // The file named by `variable`, or `defaultFile` when it is unset or empty.
    static std::string chosenFile(const char* defaultFile, const char* variable);

private:
    void* address(const char* name, std::string& error);

    std::string file_;
    void* handle_ = nullptr;
};

template <typename Table>
const Table* loadOnce(std::string& error) {
    struct Outcome {
        Table table;
        bool loaded = false;
        std::string error;
    };
    static const Outcome* outcome = [] {
        auto* made = new Outcome;
        RuntimeLibrary library(RuntimeLibrary::chosenFile(Table::kDefaultFile, Table::kFileVariable));
        made->loaded = library.open(made->error) && Table::resolveAll(library, made->table, made->error);
        if (!made->loaded) library.close();
        return made;
    }();
    if (!outcome->loaded) {
        error = outcome->error;
        return nullptr;
    }
    return &outcome->table;
}

}  // namespace engine
