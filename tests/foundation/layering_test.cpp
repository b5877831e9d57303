// The layers of the source tree hold: every #include of the program's folders runs down the layers
// (foundation <- platform <- engine <- ui <- app <- dialogs; app/main.cpp puts the program together
// and may include them all), and foundation/, engine/ and platform/ outside platform/qt/ include no Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLayers = {"foundation", "platform", "engine", "ui", "app", "dialogs"};

// Index of the layer a path relative to the source root lies in; -1 for none.
int layerOf(const std::string& path) {
    const std::string top = path.substr(0, path.find('/'));
    for (int i = 0; i < int(kLayers.size()); ++i)
        if (kLayers[std::size_t(i)] == top) return i;
    return -1;
}

bool isQtSide(const std::string& path) {
    return path.rfind("platform/qt/", 0) == 0;
}

// A layer whose sources must not reach Qt: foundation/, engine/, and platform/ outside platform/qt/.
bool isQtFree(const std::string& path) {
    const int layer = layerOf(path);
    return (layer == 0 || layer == 1 || layer == 2) && !isQtSide(path);
}

bool isQtHeader(const std::string& name) {
    static const std::regex qt(R"(^(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/.*|q[a-z0-9_]*\.h)$)");
    return std::regex_match(name, qt);
}

// What is wrong with one include of a file (both relative to the source root); empty when nothing.
std::string problemOf(const std::string& file, const std::string& included, bool angled) {
    if (angled) return isQtFree(file) && isQtHeader(included) ? "a Qt header outside platform/qt/" : "";
    const int target = layerOf(included);
    if (target < 0) return "";
    if (target > layerOf(file) && file != "app/main.cpp") return "a layer above its own";
    if (isQtFree(file) && isQtSide(included)) return "the Qt side of the platform";
    return "";
}

std::vector<std::string> layeringProblems(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> problems;
    for (const std::string& layer : kLayers) {
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string file = fs::relative(e.path(), root).generic_string();
            std::ifstream in(e.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string why = problemOf(file, m[2], m[1] == "<");
                if (!why.empty())
                    problems.push_back(file + ":" + std::to_string(number) + ": #include " + m[1].str() +
                                       m[2].str() + (m[1] == "<" ? ">" : "\"") + " reaches " + why);
            }
        }
    }
    return problems;
}

} // namespace

TEST(Layering, IncludesRunDownTheLayersAndQtStaysOnItsSide) {
    const fs::path root = QV_SOURCE_DIR;
    for (const std::string& layer : kLayers) ASSERT_TRUE(fs::is_directory(root / layer)) << layer;
    for (const std::string& problem : layeringProblems(root)) ADD_FAILURE() << problem;
}
