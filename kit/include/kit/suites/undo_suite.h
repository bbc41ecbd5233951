#pragma once
// "Undo Suite": the undo and redo texts of the current host step, undo
// first (host Unicode strings are UTF-8 std::string here). Returns 0 on
// success.

#include <cstdint>
#include <string>

struct HostUndoSuite {
    static constexpr const char* name = "Undo Suite";
    static constexpr int version = 1006;

    std::int32_t (*setUndoText)(const std::string& undoText, const std::string& redoText);
};
