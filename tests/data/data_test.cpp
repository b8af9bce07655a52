// The delivered data laid beside the executable: every text the program can ask for, the family and help
// files, the documents and the pictures.
#include "catalogue/catalogue.h"
#include "platform/app.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/rtf.h"
#include "shell/formzhua.h"
#include "typewin/shell/muban.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#undef slots  // Qt's keyword; the catalogue's rows have a member of that name

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kOut = KESTRUNE_DATA_DIR;
const fs::path kSrc = KESTRUNE_SOURCE_DIR;

// Opens in binary mode so the CR of each CRLF reaches the caller, which the line-ending test
// relies on. A file that cannot be opened gives an empty string, which is why several tests assert
// the raw bytes are non-empty before anything else.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits on LF and drops one CR before it, so "a\r\nb" gives {"a", "b"}. Empty lines in the middle
// are kept ("a\n\nb" gives {"a", "", "b"}), but a trailing piece is only kept when it is
// non-empty.
std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Reads a language file the way the program does: "#", up to five digits, one separator, the text;
// a repeated number appends.
std::map<int, std::string> readTextTable(const fs::path& p) {
    // The current number lives outside the line loop, so a line that opens with "#" but no digits
    // adds its text to the previous entry's number.
    std::map<int, std::string> table;
    int number = 0;
    for (std::string line : splitLines(readBytes(p))) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // State 0 skips bytes until "#". States 1 to 5 accept one digit each. State 6 copies the
        // text. The first non-digit after the digits is the separator and is not copied.
        int state = 0;
        std::string digits;
        for (char c : line) {
            // A "#" anywhere, even inside text, starts a new entry. This is why the placeholder
            // test forbids "#" in any text.
            if (c == '#') {
                state = 1;
                digits.clear();
            } else if (state >= 1 && state <= 5) {
                if (c >= '0' && c <= '9') {
                    digits += c;
                    ++state;
                    // The number is re-parsed after every digit. For "#041 abc" it goes 0, 4, 41,
                    // and the space moves to state 6, so text 41 is "abc".
                    number = std::stoi(digits);
                } else {
                    state = 6;
                }
            } else if (state == 6) {
                // After five digits the state is already 6, so a sixth character is copied as text
                // rather than eaten as a separator. A line whose digits end the line creates no
                // entry at all.
                table[number] += c;
            }
        }
    }
    // Leading spaces are stripped from the joined text. "#7  x" stores " x" (the first space was
    // the separator), which becomes "x".
    for (auto& [n, t] : table) {
        const size_t b = t.find_first_not_of(' ');
        t = b == std::string::npos ? std::string() : t.substr(b);
    }
    return table;
}

// All comparisons below are made on UTF-8, while the delivered files themselves are GBK.
std::string utf8(const std::string& gbk) { return plat::fromGbk(gbk); }

// One row of the component table that drives the help files and the pictures.
struct Comp {
    // Columns of components.tsv: 0 family, 1 number within the family, 2 text number of the name,
    // 4 views, 5 legend pictures. Column 3 set to "1" marks a prefixed name. Column 6 is not read.
    int family, number, nameText, views, legends;
    bool prefixed;
    // Text numbers of the parameter captions taken from column 7.
    std::vector<int> paramTexts;
};

// Comment lines and lines with fewer than eight tab-separated columns are skipped. A non-numeric
// field in a kept row makes std::stoi throw, which fails the calling test.
std::vector<Comp> components() {
    std::vector<Comp> out;
    for (const std::string& line : splitLines(readBytes(kSrc / "data/src/components.tsv"))) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> col;
        std::stringstream ss(line);
        std::string c;
        while (std::getline(ss, c, '\t')) col.push_back(c);
        if (col.size() < 8) continue;
        Comp k{std::stoi(col[0]),
               std::stoi(col[1]),
               std::stoi(col[2]),
               std::stoi(col[4]),
               std::stoi(col[5]),
               col[3] == "1",
               {}};
        // Column 7 holds "|"-separated items whose part before ":" is a text number. "41:x|0:y"
        // yields {41}, because zero or negative numbers are dropped.
        std::stringstream ps(col[7]);
        std::string p;
        while (std::getline(ps, p, '|'))
            if (const int t = std::stoi(p.substr(0, p.find(':'))); t > 0) k.paramTexts.push_back(t);
        out.push_back(k);
    }
    return out;
}

// Text numbers the windows, messages and tables of the program use by number, besides the component
// names and parameter captions of the component table.
const std::vector<int> kUiTexts = {
    1,    2,    3,    4,    5,    6,    7,    8,    9,    11,   12,   13,   14,   15,   16,   17,   18,   19,
    20,   21,   22,   25,   26,   27,   28,   29,   30,   31,   32,   33,   34,   35,   37,   41,   42,   43,
    44,   45,   46,   47,   52,   53,   54,   55,   56,   57,   58,   59,   60,   61,   62,   63,   64,   65,
    66,   67,   68,   69,   70,   71,   74,   75,   76,   77,   81,   83,   84,   85,   86,   87,   88,   89,
    90,   91,   92,   93,   94,   95,   96,   97,   98,   99,   100,  101,  102,  103,  104,  105,  106,  107,
    108,  109,  110,  111,  112,  113,  114,  115,  116,  117,  118,  119,  120,  121,  122,  123,  124,  125,
    126,  128,  129,  130,  131,  132,  133,  134,  135,  136,  137,  138,  139,  140,  143,  144,  145,  146,
    147,  148,  149,  150,  151,  152,  153,  154,  155,  156,  157,  158,  159,  160,  161,  162,  163,  164,
    176,  179,  180,  181,  182,  183,  184,  186,  189,  190,  191,  192,  193,  194,  195,  196,  197,  198,
    199,  200,  201,  202,  204,  205,  206,  207,  208,  209,  210,  211,  212,  213,  214,  215,  216,  217,
    221,  223,  224,  225,  226,  227,  228,  229,  230,  231,  232,  233,  234,  235,  236,  237,  238,  239,
    240,  241,  242,  255,  270,  275,  478,  479,  481,  585,  581,  615,  616,  617,  618,  619,  620,  621,
    622,  623,  624,  625,  626,  643,  656,  755,  756,  757,  758,  837,  838,  839,  840,  841,  842,  843,
    844,  890,  891,  892,  893,  912,  913,  914,  915,  916,  917,  918,  919,  920,  921,  922,  923,  924,
    925,  926,  927,  928,  929,  978,  982,  1029, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1136,
    1137, 1138, 1139, 1140, 1143, 1144, 1174, 1175, 1176, 1177, 1178, 1179, 1182, 243,  247,  248,  372,  375};

// Every texts(<number>) written in the program's sources.
std::set<int> textsCalledInSources() {
    std::set<int> out;
    // Only calls with a literal integer argument are found; texts(n) with a variable adds nothing
    // here.
    const std::regex call(R"(texts\s*\(\s*(\d+)\s*\))");
    // Without a source tree the result is empty, and the required set then rests on the table, the
    // components and the catalogue alone.
    if (!fs::exists(kSrc / "src")) return out;
    for (const auto& e : fs::recursive_directory_iterator(kSrc / "src")) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string s = readBytes(e.path());
        for (auto it = std::sregex_iterator(s.begin(), s.end(), call); it != std::sregex_iterator(); ++it)
            out.insert(std::stoi((*it)[1]));
    }
    return out;
}

// The union of every source of text numbers. A set removes duplicates, so the unsorted order of
// kUiTexts does not matter.
std::set<int> requiredTexts() {
    std::set<int> need(kUiTexts.begin(), kUiTexts.end());
    for (const Comp& c : components()) {
        need.insert(c.nameText);
        need.insert(c.paramTexts.begin(), c.paramTexts.end());
    }
    for (int n : textsCalledInSources())
        if (n > 0) need.insert(n);
    // The captions the catalogue's parameter definitions read.
    for (int n : bj::catalogue::textNumbers())
        if (n > 0) need.insert(n);
    return need;
}

// Loads both text tables once for the whole suite. jt is the simplified file and ft the
// traditional one. The tests below share these maps.
class TextTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static members are set here and freed in TearDownTestSuite, so every test in the suite
        // sees the same parsed tables.
        jt = new std::map<int, std::string>(readTextTable(kOut / "bjtxt/bjwenzijt.txt"));
        ft = new std::map<int, std::string>(readTextTable(kOut / "bjtxt/bjwenzift.txt"));
    }
    static void TearDownTestSuite() {
        delete jt;
        delete ft;
    }
    static std::map<int, std::string>* jt;
    static std::map<int, std::string>* ft;
};
std::map<int, std::string>* TextTables::jt = nullptr;
std::map<int, std::string>* TextTables::ft = nullptr;

TEST_F(TextTables, EveryTextTheProgramAsksForIsThereInBothLanguages) {
    // The size check on the catalogue keeps the loop from passing with almost nothing to check.
    ASSERT_FALSE(jt->empty());
    ASSERT_GT(bj::catalogue::textNumbers().size(), 300u);
    // operator[] yields an empty string for an absent number, so a missing text and an empty one
    // fail the same way.
    for (int n : requiredTexts()) {
        SCOPED_TRACE(n);
        // 1500 is the same bound the number-set test places on the highest entry.
        EXPECT_LE(n, 1500);
        EXPECT_FALSE((*jt)[n].empty()) << "simplified text missing";
        EXPECT_FALSE((*ft)[n].empty()) << "traditional text missing";
    }
}

TEST_F(TextTables, BothFilesAreGbkWithCrLfAndTheSameNumbers) {
    for (const char* name : {"bjtxt/bjwenzijt.txt", "bjtxt/bjwenzift.txt"}) {
        SCOPED_TRACE(name);
        const std::string raw = readBytes(kOut / name);
        int bad = 0;
        // fromGbk reports the count of undecodable bytes through its second argument; any value
        // above zero fails the file.
        plat::fromGbk(raw, &bad);
        EXPECT_EQ(bad, 0);
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '\n') {
                // Every LF must follow a CR, so the files keep CRLF endings throughout.
                ASSERT_TRUE(i > 0 && raw[i - 1] == '\r') << "bare LF at byte " << i;
            }
        // rfind with position 0 asks whether the line starts with "#". An empty line also fails,
        // since a blank line is "a line without an entry".
        for (const std::string& line : splitLines(raw))
            EXPECT_EQ(line.rfind('#', 0), 0u) << "line without an entry: " << utf8(line);
    }
    std::set<int> a, b;
    for (auto& [n, t] : *jt) a.insert(n);
    for (auto& [n, t] : *ft) b.insert(n);
    // The two files must define exactly the same numbers, not merely overlapping ones.
    EXPECT_EQ(a, b);
    // The copy into the current table runs up to the highest simplified number, within 1 to 1500.
    EXPECT_GE(a.size(), 600u);
    EXPECT_LE(*a.rbegin(), 1500);
    EXPECT_GE(*a.begin(), 1);
}

TEST_F(TextTables, NoPlaceholderOrBrokenEntry) {
    // Case-insensitive. It catches marker words, a doubled "?", "text" followed by digits, and a
    // literal "texts(" that leaked from source code.
    const std::regex placeholder(R"((TODO|FIXME|XXX|\?\?|text ?\d+|texts\())", std::regex::icase);
    for (auto* table : {jt, ft})
        for (auto& [n, t] : *table) {
            SCOPED_TRACE(n);
            const std::string u = utf8(t);
            EXPECT_FALSE(u.empty());
            EXPECT_FALSE(std::regex_search(u, placeholder)) << u;
            EXPECT_EQ(u.find('#'), std::string::npos);
        }
}

TEST_F(TextTables, TraditionalIsARealConversion) {
    int differing = 0;
    for (auto& [n, t] : *jt)
        if ((*ft)[n] != t) ++differing;
    // More than two thirds of the texts must differ between scripts. With 900 entries, 900 * 2 / 3
    // = 600, so at least 601 must differ.
    EXPECT_GT(differing, static_cast<int>(jt->size()) * 2 / 3);

    // Characters that exist only in simplified writing must not survive into the traditional file.
    const std::array<const char*, 24> simplifiedOnly = {"图", "圆", "锥", "构", "选", "边", "数", "输",
                                                        "开", "线", "径", "弯", "头", "网", "页", "设",
                                                        "计", "显", "纸", "击", "这", "为", "录", "们"};
    for (auto& [n, t] : *ft) {
        const std::string u = utf8(t);
        for (const char* ch : simplifiedOnly)
            EXPECT_EQ(u.find(ch), std::string::npos) << n << ": " << u << " holds " << ch;
    }
    // Where the converter leaves its own odd forms, the manual corrections win.
    for (auto& [n, t] : *ft) {
        const std::string u = utf8(t);
        EXPECT_EQ(u.find("爲"), std::string::npos) << u;
        EXPECT_EQ(u.find("啓"), std::string::npos) << u;
    }
    // One exact value pins the whole conversion of a known text.
    EXPECT_EQ(utf8((*ft)[41]), "圓管類構件展開");
}

TEST_F(TextTables, CataloguedCountsAndMultiRoleTextsReadRight) {
    // Names are short enough for the gallery label (15 half-width cells, prefix included).
    for (const Comp& c : components()) {
        // The length is counted in code points of the decoded name. A prefixed name adds 5, so a
        // prefixed name of 10 characters reaches exactly 15.
        const std::u32string name = plat::utf8ToU32(utf8((*jt)[c.nameText]));
        EXPECT_LE(name.size() + (c.prefixed ? 5 : 0), 15u) << c.family << "-" << c.number;
    }
    // The summary line: "<1176> 108 <1175>  <1139> 168 <1177>".
    const std::string summary =
        utf8((*jt)[1176]) + " 108 " + utf8((*jt)[1175]) + "  " + utf8((*jt)[1139]) + " 168 " + utf8((*jt)[1177]);
    // The two counts are the ones ComponentTable checks: 108 components and a sum of 168 views.
    EXPECT_EQ(summary, "构件总数 108 种  展开图 168 幅");
    // Text 114 names the view in a step message; the settings help's last sentence (113) holds it whole.
    const std::string step =
        utf8((*jt)[189]) + "1－" + utf8((*jt)[186]) + "3－" + utf8((*jt)[114]) + "2 " + utf8((*jt)[190]);
    EXPECT_EQ(step, "类别1－构件3－视图2 计算出错");
}

TEST_F(TextTables, TheSettingsHelpReadsAsWholeSentences) {
    for (auto* table : {jt, ft})
        for (int n : {111, 112, 113}) {
            const std::string u = utf8((*table)[n]);
            // The ideographic full stop is three bytes in UTF-8, hence the last three bytes. A
            // text shorter than three bytes makes substr throw.
            EXPECT_EQ(u.substr(u.size() - 3), "。") << n << ": " << u;
        }
    // 27 bytes is the nine characters of that phrase at three bytes each, so the phrase must end
    // the text exactly.
    EXPECT_EQ(utf8((*jt)[113]).find("类别、构件和视图。"), utf8((*jt)[113]).size() - 27);
    EXPECT_EQ(utf8((*ft)[114]), "視圖");
}

// The caption a user reads a box by: its word, without the symbol after it.
std::string captionWord(const std::map<int, std::string>& table, const bj::catalogue::Slot& s) {
    // A fixed slot shows its literal; otherwise the caption comes from the table. at() throws when
    // the text number is absent.
    std::string c = s.fixed() ? std::string(s.literal) : utf8(table.at(s.text));
    const size_t b = c.find_first_not_of(' ');
    c = b == std::string::npos ? std::string() : c.substr(b);
    // Keeps the first space-delimited word. "  Height H" gives "Height".
    return c.substr(0, c.find(' '));
}

// Walks the catalogue's own families 1 to 7 and component counts rather than the tsv, then checks
// the total against the tsv's 108.
TEST_F(TextTables, NoComponentHasTwoBoxesWithOneCaption) {
    int components = 0;
    for (int f = 1; f <= 7; ++f)
        for (int k = 1; k <= bj::catalogue::family(f).componentCount; ++k) {
            const bj::catalogue::Row* r = bj::catalogue::row(f, k);
            ASSERT_NE(r, nullptr) << f << "-" << k;
            ++components;
            for (auto* table : {jt, ft}) {
                // Per table, maps each caption word to its 1-based box number, so a failure names
                // both boxes.
                std::map<std::string, int> seen;
                for (int i = 0; i < r->count; ++i) {
                    const std::string w = captionWord(*table, r->slots[static_cast<size_t>(i)]);
                    EXPECT_FALSE(w.empty()) << f << "-" << k << " box " << i + 1;
                    EXPECT_EQ(seen.count(w), 0u)
                        << f << "-" << k << ": boxes " << seen[w] << " and " << i + 1 << " are both " << w;
                    seen.emplace(w, i + 1);
                }
            }
        }
    EXPECT_EQ(components, 108);
}

// The description of component k in a help file: its lines, the parameter list left out.
std::string helpDescription(const fs::path& file, int k) {
    // The file is decoded to UTF-8 first; "#" and "$" are single ASCII bytes either way.
    std::string out;
    bool in = false;
    for (const std::string& line : splitLines(utf8(readBytes(file)))) {
        // Any "#" or "$" line is a header. Only a "#" header whose next two characters parse to k
        // opens the section, so "#05..." selects component 5. A "$" header always closes it.
        if (!line.empty() && (line[0] == '#' || line[0] == '$')) {
            in = line[0] == '#' && std::stoi(line.substr(1, 2)) == k;
            continue;
        }
        // Lines starting with four spaces form the parameter list and are left out; every other
        // line of the section is kept with its newline.
        if (in && line.rfind("    ", 0) != 0) out += line + "\n";
    }
    return out;
}

// Components whose name, captions or description once named another component: the words each must hold
// and must not hold, in both scripts.
TEST_F(TextTables, NamesCaptionsAndDescriptionsFitTheirComponent) {
    struct Word {
        const char* jt;
        const char* ft;
    };
    // Selects which text a case searches: the component's name, its captions joined, or its help
    // description.
    enum Where { Name, Captions, Description };
    const struct {
        int f, k;
        Where where;
        std::vector<Word> must, mustNot;
    } cases[] = {
        {3, 10, Name, {{"弯头", "彎頭"}}, {{"分叉", "分叉"}, {"三通", "三通"}}},
        {3, 10, Captions, {{"弯曲半径", "彎曲半徑"}}, {{"分叉", "分叉"}}},
        {3, 10, Description, {{"弯头", "彎頭"}}, {{"分叉", "分叉"}, {"裤衩", "褲衩"}}},
        {3, 11, Name, {{"分叉三通", "分叉三通"}}, {{"弯头", "彎頭"}}},
        {3, 11, Captions, {{"分叉角度", "分叉角度"}}, {{"弯曲半径", "彎曲半徑"}}},
        {3, 11, Description, {{"分成两根", "分成兩根"}}, {{"弯头", "彎頭"}}},
        {6, 4, Name, {{"圆管", "圓管"}}, {{"圆锥", "圓錐"}}},
        {6, 4, Description, {{"圆管", "圓管"}}, {{"圆锥", "圓錐"}}},
        {3, 8, Captions, {{"锥管大口内径", "錐管大口內徑"}, {"圆管内径", "圓管內徑"}}, {}},
        {2, 22, Captions, {{"下口短轴", "下口短軸"}, {"上口短轴", "上口短軸"}}, {}},
        {2, 10, Captions, {{"锥管高度", "錐管高度"}, {"支管中心高", "支管中心高"}}, {}},
        {7,
         5,
         Captions,
         {{"内圈直径", "內圈直徑"}, {"溜槽高度", "溜槽高度"}},
         {{"小口", "小口"}, {"支管", "支管"}, {"圆管", "圓管"}}},
        {5, 6, Captions, {{"高度", "高度"}}, {{"弯头", "彎頭"}}},
        {3, 12, Description, {{"平行", "平行"}}, {{"弯头", "彎頭"}, {"圆锥台组成", "圓錐臺組成"}}},
        {2, 21, Description, {{"分块", "分塊"}}, {{"锥顶在底圆圆心的正上方", "錐頂在底圓圓心的正上方"}}},
        {2, 22, Description, {{"两口都是椭圆", "兩口都是橢圓"}}, {{"一端为椭圆口", "一端為橢圓口"}}},
        {1, 12, Description, {{"垂直", "垂直"}}, {{"斜插", "斜插"}}},
        {4, 9, Description, {{"长圆", "長圓"}}, {{"上口为圆", "上口為圓"}}},
        {6, 5, Description, {{"圆管支管", "圓管支管"}}, {{"矩形支管", "矩形支管"}}},
        {6, 3, Description, {{"圆锥台", "圓錐臺"}}, {{"斜插在圆管", "斜插在圓管"}}},
        {7, 14, Description, {{"椭圆封头", "橢圓封頭"}}, {{"锥形", "錐形"}}},
    };
    // Maps (family, number) to the name's text number. at() throws for a case naming a component
    // absent from the tsv.
    std::map<std::pair<int, int>, int> nameText;
    for (const Comp& c : components()) nameText[{c.family, c.number}] = c.nameText;
    for (const auto& c : cases)
        for (int script = 0; script < 2; ++script) {
            const std::map<int, std::string>& table = script == 0 ? *jt : *ft;
            std::string text;
            if (c.where == Name) {
                text = utf8(table.at(nameText.at({c.f, c.k})));
            } else if (c.where == Captions) {
                const bj::catalogue::Row* r = bj::catalogue::row(c.f, c.k);
                ASSERT_NE(r, nullptr);
                // Caption words are joined with "|" so a must-not word cannot match across two
                // captions.
                for (int i = 0; i < r->count; ++i) text += captionWord(table, r->slots[static_cast<size_t>(i)]) + "|";
            } else {
                text = helpDescription(
                    kOut / "bjtxt" / ((script == 0 ? "bjhelpje" : "bjhelpft") + std::to_string(c.f) + ".txt"), c.k);
            }
            SCOPED_TRACE(std::to_string(c.f) + "-" + std::to_string(c.k) + " script " + std::to_string(script) + ": " +
                         text);
            // An empty text would pass every must-not check, so it fails first.
            ASSERT_FALSE(text.empty());
            for (const Word& w : c.must) EXPECT_NE(text.find(script == 0 ? w.jt : w.ft), std::string::npos);
            for (const Word& w : c.mustNot) EXPECT_EQ(text.find(script == 0 ? w.jt : w.ft), std::string::npos);
        }
}

TEST(ComponentTable, MatchesTheCatalogueCounts) {
    const std::vector<Comp> comps = components();
    ASSERT_EQ(comps.size(), 108u);
    std::map<int, int> perFamily;
    int views = 0;
    std::map<std::pair<int, int>, int> legends;
    for (const Comp& c : comps) {
        ++perFamily[c.family];
        views += c.views;
        legends[{c.family, c.number}] = c.legends;
        // The running count per family must equal the number, so each family lists its components
        // 1, 2, 3 ... with no gap or repeat.
        EXPECT_EQ(c.number, perFamily[c.family]) << "components must be listed in order";
    }
    EXPECT_EQ(perFamily, (std::map<int, int>{{1, 25}, {2, 22}, {3, 14}, {4, 17}, {5, 9}, {6, 6}, {7, 15}}));
    // 168 is the figure in the summary line of the text tables.
    EXPECT_EQ(views, 168);
    EXPECT_EQ((legends[{1, 19}]), 5);
    EXPECT_EQ((legends[{5, 8}]), 4);
    EXPECT_EQ((legends[{3, 1}]), 2);
    EXPECT_EQ((legends[{5, 1}]), 1);
    EXPECT_EQ((legends[{7, 12}]), 3);
}

// ---------------------------------------------------------------- family and help files

TEST(FamilyFiles, EveryFamilyHasTitleAndDescriptionInEachLanguage) {
    // lang -> family -> (title, description)
    std::map<int, std::map<int, std::pair<std::string, std::string>>> got;
    // Strips spaces at both ends; an all-space line becomes empty.
    auto trim = [](std::string s) {
        const size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos) return std::string();
        return s.substr(b, s.find_last_not_of(' ') - b + 1);
    };
    for (int file = 0; file < 2; ++file) {
        const std::string raw = readBytes(kOut / (file == 0 ? "bjtxt/bjlxsmje.txt" : "bjtxt/bjlxsmft.txt"));
        ASSERT_FALSE(raw.empty());
        int bad = 0;
        plat::fromGbk(raw, &bad);
        EXPECT_EQ(bad, 0);
        int lang = -1, fam = 0;
        for (const std::string& line : splitLines(raw)) {
            const std::string t = trim(line);
            // The simplified file is matched on trimmed lines; the traditional file on raw lines,
            // so an indented "#" there is description text.
            const std::string& probe = file == 0 ? t : line;
            if (!probe.empty() && (probe[0] == '#' || (file == 0 && probe[0] == '$'))) {
                // In the simplified file "#" opens language 0 and "$" opens language 2; in the
                // traditional file "#" opens language 1.
                lang = file == 1 ? 1 : (probe[0] == '#' ? 0 : 2);
                // The family is the single digit after the header character, or 0 if there is
                // none. The title is what follows those two characters, trimmed.
                fam = probe.size() > 1 && probe[1] >= '0' && probe[1] <= '9' ? probe[1] - '0' : 0;
                got[lang][fam].first = trim(t.substr(2));
            } else if (lang >= 0) {
                // Lines before the first header are ignored; the rest are appended to the current
                // family's description with no separator.
                got[lang][fam].second += t;
            }
            if (file == 1) {
                // The traditional file has no "$" headers, so such a line would be parsed as part
                // of a description.
                EXPECT_NE(line.rfind('$', 0), 0u) << "an English header would become description text";
            }
        }
    }
    for (int lang : {0, 1, 2})
        for (int f = 1; f <= 7; ++f) {
            SCOPED_TRACE(std::to_string(lang) + "/" + std::to_string(f));
            EXPECT_FALSE(got[lang][f].first.empty());
            EXPECT_FALSE(got[lang][f].second.empty());
        }
    EXPECT_EQ(utf8(got[1][4].first), "天圓地方類構件");
}

// The traditional files read as a Taiwan or Hong Kong worker reads them: the converter's phrase table turns a
// helicoid (螺旋面) into noodles and leaves forms that are not the standard ones there. None of them may
// reach a delivered traditional file: texts, family descriptions or component help.
TEST(TraditionalFiles, NoMisreadFormsReachTheDeliveredFiles) {
    // Covers the text table, the family descriptions and all seven help files in the traditional
    // script.
    std::vector<std::string> files = {"bjtxt/bjwenzift.txt", "bjtxt/bjlxsmft.txt"};
    for (int f = 1; f <= 7; ++f) files.push_back("bjtxt/bjhelpft" + std::to_string(f) + ".txt");
    const char* const misread[] = {"麪", "麵", "爲", "啓", "裏", "覈"};
    int helicoids = 0;
    for (const std::string& name : files) {
        const std::string u = utf8(readBytes(kOut / name));
        ASSERT_FALSE(u.empty()) << name;
        for (const char* m : misread) {
            const size_t at = u.find(m);
            // Only the first occurrence of each form is reported, with up to 24 bytes of context
            // from it.
            EXPECT_EQ(at, std::string::npos) << name << ": " << u.substr(at == std::string::npos ? 0 : at, 24);
        }
        // Counts every occurrence across all files, restarting one byte past each match.
        for (size_t at = u.find("螺旋面"); at != std::string::npos; at = u.find("螺旋面", at + 1)) ++helicoids;
    }
    EXPECT_GE(helicoids, 6);  // the family-7 help names the helicoid where it unfolds one
}

// Parses each family's two help files the same way as the family files, but with two-digit
// component numbers.
TEST(HelpFiles, EveryComponentHasTitleAndLinesInEachLanguage) {
    const std::vector<Comp> comps = components();
    for (int f = 1; f <= 7; ++f) {
        std::map<int, std::map<int, std::string>> title;  // lang -> component -> title
        std::map<int, std::map<int, int>> lines;
        for (int file = 0; file < 2; ++file) {
            const std::string name =
                std::string(file == 0 ? "bjtxt/bjhelpje" : "bjtxt/bjhelpft") + std::to_string(f) + ".txt";
            const std::string raw = readBytes(kOut / name);
            ASSERT_FALSE(raw.empty()) << name;
            int bad = 0;
            plat::fromGbk(raw, &bad);
            EXPECT_EQ(bad, 0) << name;
            int lang = -1, k = 0;
            for (const std::string& line : splitLines(raw)) {
                if (!line.empty() && (line[0] == '#' || (file == 0 && line[0] == '$'))) {
                    // "$" headers exist only in the simplified file and map to language 2; "#"
                    // takes the file's own language.
                    lang = line[0] == '$' ? 2 : file;
                    // stoi throws on a header without a number, which fails the test.
                    k = std::stoi(line.substr(1, 2));
                    // The title is everything after the header character and the two digits.
                    title[lang][k] = line.size() > 3 ? line.substr(3) : std::string();
                } else if (lang >= 0) {
                    // Every line after a header counts, blank ones included, since splitLines
                    // keeps empty lines in the middle.
                    ++lines[lang][k];
                }
            }
        }
        for (const Comp& c : comps) {
            if (c.family != f) continue;
            for (int lang : {0, 1, 2}) {
                SCOPED_TRACE(std::to_string(f) + "-" + std::to_string(c.number) + " lang " + std::to_string(lang));
                EXPECT_FALSE(title[lang][c.number].empty());
                EXPECT_GE(lines[lang][c.number], 1);
                // Between 1 and 28 lines per component and language.
                EXPECT_LE(lines[lang][c.number], 28);
            }
        }
    }
}

// ---------------------------------------------------------------- documents

TEST(Documents, EachLanguageDocumentLoadsWithHeadingsAndBody) {
    struct Doc {
        const char* file;
        const char* mustContain;
    };
    const Doc docs[] = {{"bjtxt/bjhelpjt.rtf", "使用帮助"},     {"bjtxt/bjhelpft.rtf", "使用幫助"},
                        {"bjtxt/bjhelpes.rtf", "User's Guide"}, {"bjtxt/bjrjsmjt.rtf", "软件简介"},
                        {"bjtxt/bjrjsmft.rtf", "軟件簡介"},     {"bjtxt/bjrjsmes.rtf", "About"}};
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.file);
        const std::string raw = readBytes(kOut / d.file);
        // The document must begin with the RTF header.
        ASSERT_EQ(raw.rfind("{\\rtf1", 0), 0u);
        int depth = 0;
        for (size_t i = 0; i < raw.size(); ++i) {
            // A backslash escapes the next byte, so "\{" and "\}" do not move the depth and "\\"
            // is consumed whole.
            if (raw[i] == '\\') {
                ++i;
                continue;
            }
            depth += raw[i] == '{' ? 1 : raw[i] == '}' ? -1 : 0;
            // Depth may never go negative and must end at 0: every group closes in order.
            ASSERT_GE(depth, 0);
        }
        EXPECT_EQ(depth, 0);
        // Non-ASCII characters must be written as RTF escapes, so every raw byte is below 0x80.
        for (unsigned char c : raw) ASSERT_LT(c, 0x80) << "8-bit bytes must be escaped";

        plat::RichDoc doc;
        doc.loadRtf(raw);
        const std::string text = doc.text();
        EXPECT_NE(text.find(d.mustContain), std::string::npos) << text.substr(0, 200);
        // A document of 200 characters or fewer fails, as it is hardly more than a title.
        EXPECT_GT(doc.length(), 200);
        // The title is larger, bold and coloured; the body is plain 12 point.
        const std::vector<plat::RichRun> runs = doc.runs();
        ASSERT_GE(runs.size(), 2u);
        EXPECT_TRUE(runs.front().fmt.bold);
        EXPECT_GT(runs.front().fmt.size, 18);
        // The colour is compared through rgbToBgr, so the run stores it in BGR order; the title is
        // pure blue.
        EXPECT_EQ(runs.front().fmt.color, plat::rgbToBgr(0, 0, 255));
        bool body = false;
        // At least one run must be non-bold, 12 point, with colour 0.
        for (const auto& r : runs) body = body || (!r.fmt.bold && r.fmt.size == 12 && r.fmt.color == 0);
        EXPECT_TRUE(body);
    }
}

// What the help tells the user to use is there: every menu it names is a menu of the main window or of a
// family window, and a text box is dragged out, not placed by a click.
TEST(Documents, HelpNamesTheRealMenusAndHowATextBoxIsPlaced) {
    // The application object is set up before any form is built.
    plat::ensureApp();
    std::set<std::string> menus;
    bj::Formzhua main;
    plat::Form family("Formbj1hb");
    // jianMuban fills the bare family form, so its menus join those of the main window.
    bj::jianMuban(family);
    for (const plat::Form* f : std::initializer_list<const plat::Form*>{&main, &family})
        for (const plat::Control* c : f->controls())
            if (const auto* m = dynamic_cast<const plat::Menu*>(c)) menus.insert(m->caption());
    ASSERT_TRUE(menus.count("参数设置"));
    for (const char* file : {"bjtxt/bjhelpjt.rtf", "bjtxt/bjhelpft.rtf"}) {
        SCOPED_TRACE(file);
        plat::RichDoc doc;
        doc.loadRtf(readBytes(kOut / file));
        const std::string text = doc.text();
        const bool jt = std::string(file).find("helpjt") != std::string::npos;
        const std::string open = jt ? "菜单“" : "菜單“", close = "”";
        int count = 0;
        // Each occurrence of the opening phrase names one menu, read up to the closing quote. If
        // that quote is missing, find returns npos and the rest of the text becomes the name,
        // which then fails.
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            ++count;
            const size_t b = at + open.size();
            const std::string name = text.substr(b, text.find(close, b) - b);
            // The menu captions are the same in every language, and so are their names in the help.
            EXPECT_TRUE(menus.count(name)) << "no menu " << name;
        }
        // At least three menu references must appear in each help document.
        EXPECT_GE(count, 3);
        const size_t at = text.find("“文字”");  // the same in both scripts
        ASSERT_NE(at, std::string::npos);
        // The line holding the text-box instruction must say the box is dragged out and mention
        // 20.
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find("拖出"), std::string::npos) << line;
        EXPECT_NE(line.find("20"), std::string::npos) << line;
    }
    // The settings dialog says what the CAD version does here: it names the DXF output.
    const std::map<int, std::string> jtTexts = readTextTable(kOut / "bjtxt/bjwenzijt.txt");
    // Text 111 is the settings help; it must name DXF and must not contain the phrase tested
    // below.
    EXPECT_NE(utf8(jtTexts.at(111)).find("DXF"), std::string::npos);
    EXPECT_EQ(utf8(jtTexts.at(111)).find("画到"), std::string::npos);
}

// ---------------------------------------------------------------- pictures

QImage load(const fs::path& p) {
    // A missing or undecodable file yields a null QImage, which the tests assert against.
    QImageReader r(QString::fromStdString(p.string()));
    return r.read();
}

// Zero-pads to two digits: 7 becomes "07" and 12 stays "12", matching the picture file names.
std::string nn(int k) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", k);
    return buf;
}

TEST(Pictures, EveryComponentHasItsThumbnailPictureAndLegends) {
    QSize thumbSize;
    int legendFiles = 0;
    for (const Comp& c : components()) {
        // For family 3, component 7 the stem is "3-07", giving bjstt3-07.gif, bjpmt3-07.jpg and
        // bjzktl3-07z1.jpg and so on.
        const std::string stem = std::to_string(c.family) + "-" + nn(c.number);
        SCOPED_TRACE(stem);
        const QImage thumb = load(kOut / "bjpicture" / ("bjstt" + stem + ".gif"));
        ASSERT_FALSE(thumb.isNull());
        // The first thumbnail fixes the expected size; every later one must match it, and the end
        // checks it is 96 by 72.
        if (thumbSize.isEmpty()) thumbSize = thumb.size();
        EXPECT_EQ(thumb.size(), thumbSize) << "the gallery grid assumes one thumbnail size";
        const QImage pic = load(kOut / "bjpicture" / ("bjpmt" + stem + ".jpg"));
        ASSERT_FALSE(pic.isNull());
        EXPECT_GE(pic.width(), 300);
        // Legend pictures are numbered from 1 up to the component's legend count from the tsv.
        for (int k = 1; k <= c.legends; ++k) {
            const QImage legend = load(kOut / "bjpicture" / ("bjzktl" + stem + "z" + std::to_string(k) + ".jpg"));
            EXPECT_FALSE(legend.isNull()) << "legend " << k;
            ++legendFiles;
        }
        // a drawing, not a blank page: enough dark pixels
        int ink = 0;
        const QImage small = thumb.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) ink += qGray(small.pixel(x, y)) < 160;
        EXPECT_GT(ink, 60);
    }
    // The legend counts in the tsv must add up to 181.
    EXPECT_EQ(legendFiles, 181);
    EXPECT_EQ(thumbSize, QSize(96, 72));
}

// In the gallery a user tells the components of a family apart by their thumbnails: no two of a family
// are the same picture, nor differ only in a few pixels; the same holds for the component pictures.
TEST(Pictures, EachComponentOfAFamilyHasItsOwnPicture) {
    const auto differing = [](const QImage& a, const QImage& b) {
        // Images of different sizes count as completely different: 1 << 30 clears any threshold.
        if (a.size() != b.size()) return 1 << 30;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
        return n;
    };
    // Groups the thumbnail and the picture of each component by family, both converted to RGB32 so
    // pixel reads compare alike.
    std::map<int, std::vector<std::pair<std::string, std::array<QImage, 2>>>> families;
    for (const Comp& c : components()) {
        const std::string stem = std::to_string(c.family) + "-" + nn(c.number);
        families[c.family].push_back(
            {stem,
             {load(kOut / "bjpicture" / ("bjstt" + stem + ".gif")).convertToFormat(QImage::Format_RGB32),
              load(kOut / "bjpicture" / ("bjpmt" + stem + ".jpg")).convertToFormat(QImage::Format_RGB32)}});
    }
    // Seven families must be present in the tsv.
    ASSERT_EQ(families.size(), 7u);
    for (const auto& [family, pics] : families)
        for (size_t i = 0; i < pics.size(); ++i)
            for (size_t j = i + 1; j < pics.size(); ++j) {
                // Every pair within a family is compared once, first for exact equality and then
                // for at least 40 strongly differing thumbnail pixels.
                EXPECT_NE(pics[i].second[0], pics[j].second[0]) << pics[i].first << " and " << pics[j].first;
                EXPECT_GE(differing(pics[i].second[0], pics[j].second[0]), 40)
                    << "thumbnails " << pics[i].first << " and " << pics[j].first;
                // the pictures carry the names: the drawings themselves must differ too (below the name)
                const QImage a = pics[i].second[1].copy(0, 50, 400, 250), b = pics[j].second[1].copy(0, 50, 400, 250);
                // The cropped pictures must differ in at least 200 pixels.
                EXPECT_GE(differing(a, b), 200) << "pictures " << pics[i].first << " and " << pics[j].first;
            }
}

TEST(Pictures, ShellPicturesAndTheCoverAnimation) {
    for (const char* f : {"bjpicture/yychinajt.gif", "bjpicture/yychinaft.gif", "bjpicture/jiewei.jpg"})
        EXPECT_FALSE(load(kOut / f).isNull()) << f;
    // The cover is read frame by frame with its own reader, not through load.
    QImageReader cover(QString::fromStdString((kOut / "bjtxt/bjfengmian.gif").string()));
    ASSERT_TRUE(cover.canRead());
    int frames = 0;
    while (!cover.read().isNull()) ++frames;
    EXPECT_GE(frames, 10);
    EXPECT_TRUE(cover.supportsAnimation());
}

}  // namespace
