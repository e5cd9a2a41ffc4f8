// Refuses `co_await f({...})`: a braced temporary among the arguments of an awaited call. GCC 12
// destroys such a temporary twice when the coroutine resumes (its strings freed twice); naming
// the task first (`auto sending = f({...}); co_await sending;`) ends the temporary before the
// suspension. Prints each offending place as "path:line: ..." and exits 1 when any is found.
// Usage: check_coawait_temporaries PATH... (folders are searched for .cpp and .h files)

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text with comments, string and character literals blanked out (line breaks kept), so that
// neither a brace inside a literal nor a commented-out call counts.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k) {
            if (out[k] != '\n') {
                out[k] = ' ';
            }
        }
    };
    while (i < n) {
        if (text.compare(i, 2, "//") == 0) {
            std::size_t end = text.find('\n', i);
            end = end == std::string::npos ? n : end;
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            end = end == std::string::npos ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (text[i] == '"' && i > 0 && text[i - 1] == 'R') {
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
            std::size_t end = open == std::string::npos ? n : text.find(close, open);
            end = end == std::string::npos ? n : end + close.size();
            blank(i, end);
            i = end;
        } else if (text[i] == '"' || (text[i] == '\'' && !(i > 0 && std::isxdigit(text[i - 1])))) {
            // A quote after a hexadecimal digit is a digit separator (1'000), not a literal.
            const char quote = text[i];
            std::size_t end = i + 1;
            while (end < n && text[end] != quote && text[end] != '\n') {
                end += text[end] == '\\' ? 2 : 1;
            }
            blank(i, std::min(end + 1, n));
            i = end + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the operand of the co_await starting at `from` holds a brace inside a call's
// parentheses (or brackets) before the expression ends.
bool awaitsBracedTemporary(const std::string& code, std::size_t from) {
    int depth = 0;
    for (std::size_t i = from; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            if (--depth < 0) {
                return false;
            }
        } else if (c == '{') {
            return depth > 0;
        } else if (c == ';' || c == '}' || (c == ',' && depth == 0)) {
            return false;
        }
    }
    return false;
}

int checkFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string code = codeOnly(buffer.str());
    const std::string keyword = "co_await";
    int found = 0;
    for (std::size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + 1)) {
        const std::size_t end = at + keyword.size();
        if ((at > 0 && isWordChar(code[at - 1])) || (end < code.size() && isWordChar(code[end]))) {
            continue;
        }
        if (awaitsBracedTemporary(code, end)) {
            const auto line = 1 + std::count(code.begin(), code.begin() + static_cast<long>(at), '\n');
            std::cout << path.generic_string() << ':' << line
                      << ": co_await on a call given a braced temporary: name the task first\n";
            ++found;
        }
    }
    return found;
}

bool isSource(const fs::path& path) {
    return path.extension() == ".cpp" || path.extension() == ".h";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: check_coawait_temporaries PATH...\n";
        return 2;
    }
    int found = 0;
    for (int a = 1; a < argc; ++a) {
        const fs::path root(argv[a]);
        if (fs::is_regular_file(root)) {
            found += checkFile(root);
            continue;
        }
        if (!fs::is_directory(root)) {
            std::cerr << "check_coawait_temporaries: no such path: " << root << '\n';
            return 2;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            found += checkFile(file);
        }
    }
    return found == 0 ? 0 : 1;
}
