/*
 * Turns the levels' results into one HTML string and returns it; writing it out is left to the
 * caller. ReportPage adds up the totals, then calls WinChart and TimeChart, which place their
 * shapes through Chart and close with the same Axis, and ends with a table row per level. A level
 * whose Marks() is not empty shows up as marked in the summary, the charts and its row. A negative
 * time stands for "none": the table shows a dash and the time chart leaves the level out. Strings
 * taken from the data pass through Escaped before they join the page.
 */
#include "app/tools/ReportPage.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

// Goes through the text once, character by character, so the ampersand of an entity it has just
// written is not escaped again, as could happen with one replacement after another. Single quotes
// pass unchanged, so the result suits element text and double-quoted attributes only.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The format must take exactly one double; a result over 63 characters is cut. The decimal point
// follows the C locale, and SVG coordinates need a dot, so the locale has to use one.
std::string PageNumber(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Leaves the unit out, so that a dash is not followed by one; callers add " s" themselves when the
// time is not negative.
std::string Seconds(double seconds) { return seconds < 0.0 ? "&mdash;" : PageNumber("%.1f", seconds); }

template <class Read>
double Mean(const ReportLevel& level, Read read) {
    // A level without races gives 0 rather than a division by zero.
    if (level.races.empty()) return 0.0;
    double sum = 0.0;
    for (const ReportRace& race : level.races) sum += read(race);
    return sum / static_cast<double>(level.races.size());
}

// The charts share one frame: a column per level along x.
struct Chart {
    // The margins leave a plot 900 wide (960 - 48 - 12) and 176 high (220 - 14 - 30). The chart
    // functions also write 48, 948, 900 and the 960 by 220 view box as plain text, so a change
    // here must be made there too.
    static constexpr double Width = 960.0, Height = 220.0, Left = 48.0, Right = 12.0, Top = 14.0, Bottom = 30.0;
    size_t count;
    // The middle of column i: with 10 levels a column is 90 wide, and the first one's middle is at
    // 48 + 45 = 93. X and Column divide by count, but the charts call them only inside loops over
    // the levels, so an empty report never gets there.
    double X(size_t i) const { return Left + (Width - Left - Right) * (static_cast<double>(i) + 0.5) / static_cast<double>(count); }
    double Column() const { return (Width - Left - Right) / static_cast<double>(count); }
    // SVG's y grows downwards, hence the 1 - fraction: 0 lands on the baseline at 190, 0.5 at 102
    // and 1 at the top, 14.
    double Y(double fraction) const { return Top + (Height - Top - Bottom) * (1.0 - fraction); }
};

std::string Axis(const Chart& chart, const std::vector<ReportLevel>& levels) {
    std::string out = "<line x1=\"" + PageNumber("%.1f", Chart::Left) + "\" y1=\"" + PageNumber("%.1f", chart.Y(0)) + "\" x2=\"" +
                      PageNumber("%.1f", Chart::Width - Chart::Right) + "\" y2=\"" + PageNumber("%.1f", chart.Y(0)) +
                      "\" class=\"axis\"/>\n";
    // A level number every so often along the bottom.
    const size_t every = std::max<size_t>(1, (levels.size() + 19) / 20);
    // The step is the level count over 20, rounded up, so at most 20 numbers are written: 100
    // levels give every 5th, 101 give every 6th.
    for (size_t i = 0; i < levels.size(); i += every)
        out += "<text x=\"" + PageNumber("%.1f", chart.X(i)) + "\" y=\"" + PageNumber("%.1f", Chart::Height - 10) +
               "\" class=\"tick\">" + std::to_string(levels[i].level) + "</text>\n";
    return out;
}

std::string WinChart(const std::vector<ReportLevel>& levels, int32_t attempts) {
    const Chart chart{levels.size()};
    std::string out = "<svg viewBox=\"0 0 960 220\" role=\"img\" aria-label=\"win rate per level\">\n";
    for (const double f : {0.0, 0.5, 1.0})
        out += "<line x1=\"48\" x2=\"948\" y1=\"" + PageNumber("%.1f", chart.Y(f)) + "\" y2=\"" + PageNumber("%.1f", chart.Y(f)) +
               "\" class=\"grid\"/><text x=\"40\" y=\"" + PageNumber("%.1f", chart.Y(f) + 4) + "\" class=\"label\">" +
               PageNumber("%.0f%%", f * 100.0) + "</text>\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        // Divides by the attempts asked for, not by the races the level holds, so a level with
        // fewer races shows a lower bar. The table's "Won" column counts against the races held.
        const double rate = attempts > 0 ? static_cast<double>(levels[i].Wins()) / attempts : 0.0;
        // A bar fills 80% of its column but is at least 1 unit wide, so it stays visible with very
        // many levels: at 900 levels a column is 1 wide and the bar would shrink to 0.8.
        const double top = chart.Y(rate), width = std::max(1.0, chart.Column() * 0.8);
        // A rectangle is placed by its top edge, so the height is what remains down to the
        // baseline: a rate of 0.25 has its top at 146 and is 44 high.
        out += "<rect x=\"" + PageNumber("%.1f", chart.X(i) - width / 2) + "\" y=\"" + PageNumber("%.1f", top) + "\" width=\"" +
               PageNumber("%.1f", width) + "\" height=\"" + PageNumber("%.1f", chart.Y(0) - top) + "\" class=\"" +
               (levels[i].Marks().empty() ? "bar" : "bar marked") + "\"><title>level " + std::to_string(levels[i].level) +
               ": " + std::to_string(levels[i].Wins()) + " of " + std::to_string(attempts) + " won</title></rect>\n";
    }
    return out + Axis(chart, levels) + "</svg>\n";
}

std::string TimeChart(const std::vector<ReportLevel>& levels) {
    const Chart chart{levels.size()};
    // The top of the scale: 10 s above the band, or 5 s above the slowest winner if that is more,
    // so no dot touches the frame. A winner at 80 s makes it at least 85.
    double most = ReportLevel::SlowestWinner + 10.0;
    for (const ReportLevel& level : levels) most = std::max(most, level.WinnerSeconds() + 5.0);
    auto y = [&](double seconds) { return chart.Y(seconds / most); };
    std::string out = "<svg viewBox=\"0 0 960 220\" role=\"img\" aria-label=\"winner's time per level\">\n";
    // Later shapes paint over earlier ones, so the band goes in first, under the labels, dots and
    // line. Longer times lie higher, which makes SlowestWinner its top edge.
    out += "<rect x=\"48\" width=\"900\" y=\"" + PageNumber("%.1f", y(ReportLevel::SlowestWinner)) + "\" height=\"" +
           PageNumber("%.1f", y(ReportLevel::FastestWinner) - y(ReportLevel::SlowestWinner)) + "\" class=\"band\"/>\n";
    for (const double s : {0.0, ReportLevel::FastestWinner, ReportLevel::SlowestWinner})
        out += "<text x=\"40\" y=\"" + PageNumber("%.1f", y(s) + 4) + "\" class=\"label\">" + PageNumber("%.0f s", s) + "</text>\n";
    std::string line;
    for (size_t i = 0; i < levels.size(); ++i) {
        const double winner = levels[i].WinnerSeconds();
        // A level nobody finished gets no dot and no point, so the line runs straight from the
        // level before it to the next one with a winner.
        if (winner < 0.0) continue;
        if (!line.empty()) line += ' ';
        line += PageNumber("%.1f", chart.X(i));
        line += ',';
        line += PageNumber("%.1f", y(winner));
        out += "<circle cx=\"" + PageNumber("%.1f", chart.X(i)) + "\" cy=\"" + PageNumber("%.1f", y(winner)) + "\" r=\"3\" class=\"" +
               (levels[i].Marks().empty() ? "dot" : "dot marked") + "\"><title>level " + std::to_string(levels[i].level) +
               ": " + PageNumber("%.1f s", winner) + "</title></circle>\n";
    }
    if (!line.empty()) out += "<polyline points=\"" + line + "\" class=\"trace\"/>\n";
    return out + Axis(chart, levels) + "</svg>\n";
}

// The class names are the ones the chart and table code writes, so rename them in both places. The
// text is joined to the page as it is, never used as a format, so its percent signs stay single.
constexpr const char* Style = R"(
body { font: 15px/1.4 system-ui, sans-serif; color: #1B2A4A; margin: 24px auto; max-width: 1000px; padding: 0 16px; }
h1 { font-size: 24px; margin: 0 0 4px; } h2 { font-size: 17px; margin: 24px 0 6px; }
p.note { color: #5A6275; margin: 0 0 12px; }
.summary span { display: inline-block; background: #F2F4F9; border-radius: 8px; padding: 6px 12px; margin: 0 8px 8px 0; }
svg { width: 100%; height: auto; background: #FAFBFD; border-radius: 8px; }
.axis { stroke: #5A6275; } .grid { stroke: #E1E5EE; } .label { font-size: 11px; fill: #5A6275; text-anchor: end; }
.tick { font-size: 11px; fill: #5A6275; text-anchor: middle; }
.bar { fill: #43A047; } .bar.marked { fill: #E53935; } .band { fill: #C8E6C9; opacity: 0.6; }
.dot { fill: #1E88E5; } .dot.marked { fill: #E53935; } .trace { fill: none; stroke: #90CAF9; stroke-width: 1.5; }
table { border-collapse: collapse; width: 100%; font-size: 13px; }
th, td { padding: 4px 6px; border-bottom: 1px solid #E1E5EE; text-align: right; white-space: nowrap; }
th { background: #F2F4F9; position: sticky; top: 0; } td.marks { text-align: left; white-space: normal; color: #C62828; }
tr.marked td { background: #FFF3F2; }
)";

}  // namespace

// The heading prints the first and last level from the summary as given, while the counts come
// from the levels passed in; the caller keeps the two in step.
std::string ReportPage(const ReportSummary& summary, const std::vector<ReportLevel>& levels) {
    int32_t wins = 0, races = 0;
    std::vector<int32_t> marked;
    for (const ReportLevel& level : levels) {
        wins += level.Wins();
        races += static_cast<int32_t>(level.races.size());
        if (!level.Marks().empty()) marked.push_back(level.level);
    }
    const std::string span = std::to_string(summary.first) + "&ndash;" + std::to_string(summary.last);
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>Downrush difficulty report: levels " + span + "</title>\n<style>" + Style +
                      "</style>\n</head>\n<body>\n";
    out += "<h1>Downrush difficulty report: levels " + span + "</h1>\n";
    // The 30 to 50 s here and in the second chart's heading are typed out, while TimeChart draws
    // its band from ReportLevel's constants; change them together.
    out += "<p class=\"note\">The autopilot raced each level " + std::to_string(summary.attempts) +
           (summary.attempts == 1 ? " time" : " times") +
           ", each attempt from saves at the level with a seed of its own (level &times; 1000 + attempt), on content " +
           Escaped(summary.content) + ". A level is marked when the autopilot fails twice in a row or the winner's time "
           "leaves 30&ndash;50 s.</p>\n";
    // The overall share is of the races actually held, and reads 0% when there were none.
    out += "<div class=\"summary\"><span>" + std::to_string(levels.size()) + " levels</span><span>" + std::to_string(races) +
           " races</span><span>" + std::to_string(wins) + " won (" +
           PageNumber("%.0f%%", races ? 100.0 * wins / races : 0.0) + ")</span><span>" + std::to_string(marked.size()) +
           " marked</span></div>\n";
    if (!marked.empty()) {
        out += "<p>Marked: ";
        for (size_t i = 0; i < marked.size(); ++i) out += (i ? ", " : "") + std::to_string(marked[i]);
        out += "</p>\n";
    }
    out += "<h2>Win rate per level</h2>\n" + WinChart(levels, summary.attempts);
    out += "<h2>Winner's time per level (the band: 30&ndash;50 s)</h2>\n" + TimeChart(levels);
    out += "<h2>Levels</h2>\n<table>\n<thead><tr><th>Level</th><th>Course</th><th>Winner's time</th><th>Autopilot's "
           "places</th><th>Won</th><th>Falls</th><th>Knock-outs</th><th>Stunts</th><th>Gate</th><th>First fall</th>"
           "<th>Marks</th></tr></thead>\n<tbody>\n";
    for (const ReportLevel& level : levels) {
        const std::vector<std::string> marks = level.Marks();
        std::string places;
        // One entry per race, in race order. A place of 0 or less shows a dash, and the outcome
        // follows in brackets unless it is one of the two ordinary ones, so a race that ended some
        // other way explains itself.
        for (const ReportRace& race : level.races)
            places += (places.empty() ? "" : " &middot; ") +
                      (race.place > 0 ? std::to_string(race.place) : std::string("&mdash;")) +
                      (race.outcome == "won" || race.outcome == "lost at finish" ? "" : " (" + Escaped(race.outcome) + ")");
        std::string gates;
        // Also one entry per race, so the entries line up with the places: gates 3, 0 and 5 read
        // as x3, a dash and x5.
        for (const ReportRace& race : level.races) {
            if (!gates.empty()) gates += " &middot; ";
            if (race.gate > 0) {
                gates += 'x';
                gates += std::to_string(race.gate);
            } else {
                gates += "&mdash;";
            }
        }
        std::string why;
        for (size_t i = 0; i < marks.size(); ++i) why += (i ? "; " : "") + Escaped(marks[i]);
        // The cells follow the order of the eleven headings above. The first piece is made a
        // std::string because two plain literals cannot be joined with a plus.
        out += std::string("<tr") + (marks.empty() ? "" : " class=\"marked\"") + "><td>" + std::to_string(level.level) +
               "</td><td>" + PageNumber("%.0f m", level.length) + "</td><td>" + Seconds(level.WinnerSeconds()) +
               (level.WinnerSeconds() < 0.0 ? "" : " s") + "</td><td>" + places + "</td><td>" +
               std::to_string(level.Wins()) + " of " + std::to_string(level.races.size()) + "</td><td>" +
               PageNumber("%.1f", Mean(level, [](const ReportRace& r) { return r.tally.falls; })) + "</td><td>" +
               PageNumber("%.1f", Mean(level, [](const ReportRace& r) { return r.tally.knockOuts; })) + "</td><td>" +
               PageNumber("%.1f", Mean(level, [](const ReportRace& r) { return r.stunts; })) + "</td><td>" + gates +
               "</td><td>" + Seconds(level.FirstFallSeconds()) +
               (level.FirstFallSeconds() < 0.0 ? "" : " s") + "</td><td class=\"marks\">" + why + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n<p class=\"note\">Falls (any car), knock-outs and the player's stunts: per race, over the attempts. Gate: the multiplier gate each attempt drove through last. First "
           "fall: the earliest over the attempts, any car. Winner's time: the median over the attempts of the first car "
           "over the line.</p>\n</body>\n</html>\n";
    return out;
}

}  // namespace app
