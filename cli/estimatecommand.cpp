/*
 * Turns the command line of korvane-estimate into output text, error text and an exit code. The
 * arguments are first parsed whole into an Invocation, so a usage error stops the run before a
 * file is read. A Session then takes the price book, applies the --room and --load actions in the
 * order typed, and produces the text of the one command. Failures travel as two exception types,
 * one for wrong usage and one for a failed run, which runEstimateCommand catches and maps to exit
 * codes.
 */
#include "estimatecommand.h"

#include "boqcommand.h"
#include "boundedread.h"
#include "catalogue.h"
#include "compare.h"
#include "estimate.h"
#include "explain.h"
#include "export.h"
#include "pricebook.h"
#include "reports.h"
#include "room.h"
#include "roomform.h"
#include "savetext.h"
#include "settings.h"

#include <array>
#include <cstring>
#include <ctime>
#include <iterator>
#include <optional>
#include <sstream>
#include <variant>

namespace korvane::cli {

namespace {

constexpr int kUsageError = 2;
constexpr int kRunError = 1;

struct RoomOption {
    int row;
    std::string length;
    std::string width;
};
struct LoadOption {
    std::string path;
};
using Action = std::variant<RoomOption, LoadOption>;

// Everything the command line asked for, gathered before anything is run. Rooms and loads share
// one list because their order matters: a --room after a --load changes the loaded room, while a
// --load after it sets every row again.
struct Invocation {
    std::vector<Action> actions;
    std::string webAddress = Settings{}.makerWebAddress;
    std::string command;
    std::optional<int> second;
    std::optional<std::string> pricesPath;
    std::vector<std::string> operands;  // compare: the two save files
    std::string format;                 // the command's output form; its first one when not given
    std::string output;                 // boq: the file, or "-" for CSV on stdout
    bool outputGiven = false;
    std::optional<std::string> explained;  // explain's ROW, label or cell, as typed
};

// Thrown while the arguments are parsed. An empty message is no error but the request for help.
struct UsageError {
    std::string message;
    bool showUsage = true;  // a wrong word, rather than a wrong value
};

std::string roomList()
{
    std::string s;
    for (const auto &room : kRooms)
        s += "  " + std::to_string(room.row) + "  " + std::string(room.name) + "\n";
    return s;
}

// Splits at exactly two colons: "20:4.5:3" gives room "20", length "4.5" and width "3". The two
// measures stay text as typed, since the form takes them in that shape; only the room is looked up
// here.
RoomOption parseRoomOption(const std::string &value)
{
    const auto first = value.find(':');
    const auto second = first == std::string::npos ? std::string::npos : value.find(':', first + 1);
    if (second == std::string::npos || value.find(':', second + 1) != std::string::npos)
        throw UsageError{"malformed --room \"" + value + "\": expected ROOM:LENGTH:WIDTH"};
    const std::string name = value.substr(0, first);
    const auto row = findRoom(name);
    // The list of rooms is the useful help here, so the full usage text is left out.
    if (!row)
        throw UsageError{"unknown room \"" + name + "\"; the rooms are (by row or name):\n" + roomList(), false};
    return RoomOption{*row, value.substr(first + 1, second - first - 1), value.substr(second + 1)};
}

int parseSecond(const std::string &value)
{
    int s = -1;
    // The length limit comes before stoi, so a long run of digits cannot overflow it. "07" gives
    // 7; "-5" and "" keep the -1 and are refused below, as is 60, which passes this test but not
    // the range.
    if (!value.empty() && value.size() <= 2 && value.find_first_not_of("0123456789") == std::string::npos)
        s = std::stoi(value);
    if (s < 0 || s > 59)
        throw UsageError{"--second must be a whole number from 0 to 59, not \"" + value + "\"", false};
    return s;
}

// The commands that print in more than one form, and those forms, the default first.
struct CommandFormats {
    std::string_view command;
    std::array<std::string_view, 3> formats;  // "" past the last
};
constexpr CommandFormats kFormats[] = {
    {"prices", {"json", "csv", ""}},
    {"compare", {"text", "csv", ""}},
    {"explain", {"text", "json", ""}},
};

void checkFormat(Invocation &inv)
{
    const CommandFormats *entry = nullptr;
    for (const auto &f : kFormats)
        if (f.command == inv.command)
            entry = &f;
    if (!entry) {
        if (!inv.format.empty())
            throw UsageError{"--format applies to prices, compare, explain and boq only"};
        return;
    }
    // An empty value, as in "--format=", counts as not given.
    if (inv.format.empty()) {
        inv.format = entry->formats[0];
        return;
    }
    std::string list;
    for (auto f : entry->formats) {
        if (f.empty())
            break;
        if (f == inv.format)
            return;
        // Builds the choices for the message while searching: for prices and the format "xml" the
        // list ends as "json or csv".
        list += list.empty() ? std::string(f) : " or " + std::string(f);
    }
    throw UsageError{"--format must be " + list + ", not \"" + inv.format + "\"", false};
}

// Reads the words from left to right, then checks what can only be judged once all are known.
// Options may stand before or after the command, but a plain word is understood by the command
// seen so far. The first mistake found ends the parse, so a --help after it is not reached.
Invocation parseArguments(const std::vector<std::string> &args)
{
    Invocation inv;
    static const std::array<std::string_view, 11> kCommands = {"costs", "bill",    "enquiry", "save",    "total", "cells",
                                                               "takeoff", "prices", "compare", "boq", "explain"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // Only the first equals sign splits, so "--output=a=b.csv" names the file "a=b.csv".
            if (const auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        // Gives the option's value, from behind the equals sign or from the next word. It moves
        // the loop index past that word, so each option must call it just once. The next word is
        // taken even when it begins with a dash, which is what lets "--output -" work.
        auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw UsageError{arg + " needs a value"};
            return args[++i];
        };
        if (arg == "--room") {
            inv.actions.emplace_back(parseRoomOption(value()));
        } else if (arg == "--load") {
            inv.actions.emplace_back(LoadOption{value()});
        } else if (arg == "--web-address") {
            inv.webAddress = value();
        } else if (arg == "--second") {
            inv.second = parseSecond(value());
        } else if (arg == "--prices") {
            inv.pricesPath = value();
        } else if (arg == "--format") {
            inv.format = value();
        } else if (arg == "--output") {
            inv.output = value();
            // Kept apart from the text so that an empty file name can be told from a missing
            // option.
            inv.outputGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            // The empty message makes runEstimateCommand print the usage on stdout and exit with
            // 0.
            throw UsageError{""};
        } else if (arg.rfind("-", 0) == 0 && arg.size() > 1) {
            // A lone "-" is not an option and goes on to be treated as a plain word.
            throw UsageError{"unknown option \"" + arg + "\""};
        } else if (inv.command == "compare") {
            // Operands count only after the command: a file name typed before "compare" is refused
            // as an unknown command.
            if (inv.operands.size() == 2)
                throw UsageError{"compare takes two save files; got a third, \"" + arg + "\""};
            inv.operands.push_back(arg);
        } else if (inv.command == "explain" && !inv.explained) {
            // Takes the first word after explain. A second one falls through to the branch below
            // and is refused as another command, so a name with spaces must be quoted.
            inv.explained = arg;
        } else {
            if (!inv.command.empty())
                throw UsageError{"one command only; got \"" + inv.command + "\" and \"" + arg + "\""};
            bool known = false;
            for (auto c : kCommands)
                known = known || c == arg;
            if (!known)
                throw UsageError{"unknown command \"" + arg + "\""};
            inv.command = arg;
        }
    }
    if (inv.command.empty())
        throw UsageError{"no command given"};
    if (inv.command == "compare" && inv.operands.size() != 2)
        throw UsageError{"compare needs two save files, A and B"};
    if (inv.command == "compare" && !inv.actions.empty())
        throw UsageError{"compare reads its two houses from the save files; --room and --load do not apply"};
    if (inv.command == "boq") {
        // boq has its own format rules and no entry in kFormats, so it must return before
        // checkFormat, which would refuse its --format.
        if (auto error = boqOptionsError({inv.format, inv.output}, !inv.format.empty(), inv.outputGiven))
            throw UsageError{*error};
        return inv;
    }
    if (inv.outputGiven)
        throw UsageError{"--output belongs to boq"};
    checkFormat(inv);
    if (inv.command == "explain" && !inv.explained)
        throw UsageError{"explain needs a catalogue row (39-212), a dimension row (4-15) or label, or a cell"};
    // Looked up here so that a bad name is a usage error; explanation relies on this check when it
    // looks the target up again.
    if (inv.command == "explain" && !findExplainTarget(*inv.explained))
        throw UsageError{"nothing to explain by \"" + *inv.explained
                             + "\": give a catalogue row (39-212) or item name, a dimension row (4-15) or label such as"
                               " \"AREA 230mm WALLS\", row 36, or a cell such as D8",
                         false};
    return inv;
}

// Thrown when the command line was fine but the work failed, such as a file that cannot be read or
// a price book that is refused.
struct RunError {
    std::string message;
};

std::string readWholeFile(const std::string &path, std::string_view what = "save file", std::size_t limit = kMaxSaveTextBytes)
{
    BoundedRead read = readBoundedFile(path, limit, what);
    if (!read)
        throw RunError{read.problem.error};
    // A member of a local is not moved on return by itself; without the move the whole file would
    // be copied.
    return std::move(read.bytes);
}

// A save the rules read, refused with the reason when it is no save at all; a damaged one is
// read as far as it goes and told on stderr, so the output stays what it was.
LoadResult readSave(const std::string &path, std::string &warnings)
{
    LoadResult loaded = readSaveText(readWholeFile(path));
    if (!loaded)
        throw RunError{"cannot load \"" + path + "\": " + loaded.error};
    if (loaded.damaged())
        warnings += "korvane-estimate: warning: \"" + path + "\": " + damageText(loaded) + "\n";
    return loaded;
}

// One run's estimate and the form that feeds it, kept in step by committing each form row through
// edit. The price book is set first, then the actions are applied, then output is asked for once.
// Warnings gather along the way and are complete only after output, as compare reads its files
// there.
class Session {
public:
    Session() { m_estimate.init(); }

    void usePrices(const std::string &path)
    {
        const PriceBookResult read = readPriceBook(readWholeFile(path, "price book", kMaxPriceBookBytes));
        if (!read)
            throw RunError{"cannot use the price book \"" + path + "\": " + read.error};
        m_estimate.setPriceBook(read.book);
    }

    void apply(const RoomOption &room)
    {
        // Form rows count from 0, catalogue rows from kFirstRoomRow. The true ticks the room, as
        // giving its size implies that it is wanted.
        const auto k = std::size_t(room.row - kFirstRoomRow);
        m_form.edit(m_estimate, k, true, room.length, room.width);
    }

    // As loading does: the rows show the saved inputs; then every row commits, in order.
    void apply(const LoadOption &load)
    {
        const LoadResult loaded = readSave(load.path, m_warnings);
        // Each load replaces the name, so after several the bill carries the last one.
        m_estimateName = estimateNameOfSaveFile(load.path);
        m_form.apply(loaded);
        for (std::size_t k = 0; k < kRoomCount; ++k) {
            const RoomRow row = m_form.row(k);  // a copy: the edit writes the texts it reads
            m_form.edit(m_estimate, k, row.ticked, row.lengthText, row.widthText);
        }
    }

    // Warnings about the files read, for stderr.
    const std::string &warnings() const { return m_warnings; }

    // Picks the text for the command. parseArguments lets only known commands through, so the one
    // left after all the tests is save.
    std::string output(const Invocation &inv, const std::function<int()> &secondOfMinute)
    {
        const Worksheet &ws = m_estimate.sheet();
        const std::string &cmd = inv.command;
        const PriceBook &book = m_estimate.priceBook();
        if (cmd == "costs")
            return stageTotalsText(ws, inv.webAddress, book);
        // The clock is asked only when --second was not given; a given 0 counts as given, since
        // the optional is tested and not its value.
        if (cmd == "bill")
            return billText(ws, inv.second ? *inv.second : secondOfMinute(), inv.webAddress, book);
        if (cmd == "prices")
            return inv.format == "csv" ? priceBookCsv(book) : priceBookJson(book);
        if (cmd == "enquiry")
            return enquiryMessage(ws);
        if (cmd == "total")
            return m_estimate.valx().value_or("");
        if (cmd == "cells")
            return cellListing(m_estimate);
        if (cmd == "takeoff")
            return takeoffCsv(ws);
        if (cmd == "compare")
            return compareSaves(inv);
        if (cmd == "boq")
            return boq(inv);
        if (cmd == "explain")
            return explanation(inv);
        // save
        SaveTextResult saved = m_form.saveText();
        if (!saved)
            throw RunError{saved.error};
        return saved.text;
    }

private:
    // Builds two estimates of its own from the operands and takes only the price book from this
    // session. It adds to the warnings, which is why it is not const like its neighbours.
    std::string compareSaves(const Invocation &inv)
    {
        // Both houses priced with the book in use, as every other command is.
        const auto house = [this](const std::string &path) {
            const LoadResult loaded = readSave(path, m_warnings);
            return estimateOfSave(loaded, m_estimate.priceBook());
        };
        // A is read before B, so their warnings come out in that order.
        const Estimate a = house(inv.operands[0]), b = house(inv.operands[1]);
        Comparison c = compare(a.sheet(), b.sheet());
        // The comparison is made from the two sheets alone, so the currency symbol has to be added
        // from the book.
        c.symbol = m_estimate.priceBook().symbol;
        return inv.format == "csv" ? comparisonCsv(c) : comparisonText(c, inv.operands[0], inv.operands[1]);
    }

    // Gathers the estimate, form rows, name, local time and prices into one document and passes it
    // on to be written. The text returned is filled only for CSV on stdout; when a file was
    // written, it is empty.
    std::string boq(const Invocation &inv) const
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const BillDocument doc = buildBillDocument(
            {m_estimate.sheet(), m_form.rows(), m_estimateName, local, m_estimate.priceBook(), inv.webAddress});
        BoqResult result = runBoq(doc, {inv.format, inv.output});
        if (!result.error.empty())
            throw RunError{result.error};
        return std::move(result.out);
    }

    std::string explanation(const Invocation &inv) const
    {
        // Dereferenced without a test, because parseArguments has already refused a name that
        // finds nothing.
        const ExplainTarget target = *findExplainTarget(*inv.explained);
        const Explainer explainer(m_estimate);
        Explanation e = explainer.row(target.row);
        // A cell narrows the answer: the row's explanation is kept, but its list of stages is
        // replaced by that one figure. A cell without a rule ends the run with an error.
        if (target.cell) {
            const auto figure = explainer.figure(*target.cell);
            if (!figure)
                throw RunError{"no rule computes " + *inv.explained + ": it holds a constant 0"};
            e.stages = {*figure};
        }
        return inv.format == "json" ? explanationJson(e) : explanationText(e);
    }

    Estimate m_estimate;
    RoomForm m_form;
    std::string m_estimateName;  // the save last loaded, if any
    std::string m_warnings;
};

}  // namespace

// Printed on stdout for --help and on stderr after a wrong word, so it has to stay in line with
// parseArguments and kFormats.
std::string usage()
{
    return "usage: korvane-estimate [--room ROOM:LENGTH:WIDTH]... [--load FILE] [--prices FILE] [--web-address URL]\n"
           "                        COMMAND\n"
           "       korvane-estimate [--prices FILE] compare A B [--format csv]\n"
           "\n"
           "  --room ROOM:LENGTH:WIDTH  tick a room and type its length and width (metres); ROOM is its\n"
           "                            row (18-35) or its name, in any case\n"
           "  --load FILE               load a saved estimate into the rooms, then commit every room\n"
           "  --prices FILE             price every command with this price book (JSON or CSV)\n"
           "  --web-address URL         the maker's web address printed in the report footers\n"
           "\n"
           "commands:\n"
           "  costs              the stage totals text\n"
           "  bill [--second S]  the bill of quantities as built at second S (0-59) of a minute\n"
           "  enquiry            the enquiry message\n"
           "  save               the save text of the rooms\n"
           "  total              the grand total\n"
           "  cells              every cell that is not 0, then valx\n"
           "  takeoff            the whole take-off as CSV\n"
           "  prices [--format csv]  the price book in use, as JSON or CSV\n"
           "  compare A B        two save files side by side: rooms, dimensions, stage totals and the\n"
           "                     items that differ most; --format csv gives what,A,B,difference\n"
           "                     records, the difference being B minus A\n"
           "  boq --format pdf|csv|xlsx --output FILE\n"
           "                     the full bill of quantities, every item by stage, priced and totalled;\n"
           "                     --output - writes CSV to stdout\n"
           "  explain WHAT [--format text|json]\n"
           "                     how each stage's quantity of WHAT was worked out: a catalogue row\n"
           "                     (39-212) or item name, a dimension row (4-15) or label, row 36, or a cell\n";
}

// The one place where both exception types are caught, so neither leaves this function.
// secondOfMinute is passed in, and it is called only for a bill without --second.
Outcome runEstimateCommand(const std::vector<std::string> &args, const std::function<int()> &secondOfMinute)
{
    Outcome outcome;
    try {
        const Invocation inv = parseArguments(args);
        Session session;
        // Set before the actions wherever --prices stood on the line, so rooms are committed with
        // the book already in place.
        if (inv.pricesPath)
            session.usePrices(*inv.pricesPath);
        // The type held by the action picks the matching apply overload.
        for (const Action &action : inv.actions)
            std::visit([&](const auto &a) { session.apply(a); }, action);
        outcome.out = session.output(inv, secondOfMinute);
        // Must follow output, because compare adds its warnings there. They leave the exit code as
        // it is.
        outcome.err = session.warnings();
    } catch (const UsageError &e) {
        outcome.exitCode = e.message.empty() ? 0 : kUsageError;
        // A message that already ends in a line break, such as the list of rooms, gets no second
        // one. The usage is added only when showUsage is set, after a blank line.
        if (e.message.empty())
            outcome.out = usage();
        else
            outcome.err = "korvane-estimate: " + e.message + (e.message.back() == '\n' ? "" : "\n")
                          + (e.showUsage ? "\n" + usage() : "");
    } catch (const RunError &e) {
        outcome.exitCode = kRunError;
        outcome.err = "korvane-estimate: " + e.message + "\n";
    }
    return outcome;
}

}  // namespace korvane::cli
