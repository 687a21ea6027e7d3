// The site's HTML pages.
#include "tools/levelgen/site_pages.h"
#include <fmt/format.h>
#include "engine/core/inspect.h"

namespace levelgen {
namespace {

// Turns the numbers gathered by SiteVerb into HTML text: IndexHtml makes the overview of all
// levels, LevelHtml the page of one level, and StyleSheet the CSS both link to. Nothing is read or
// written here; both pages append to one string from top to bottom, using small helpers for cells,
// rates and bars. Text that comes from outside passes through this function before it enters the
// markup, while the helpers that return markup are inserted as they are. Both pages expect each
// level's bots in the order of SiteInfo's bots.
std::string Esc(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

// `root` leads from the page to the site's top folder: empty for the index, "../" for the pages
// under levels/. The title is escaped here, so callers pass plain text.
std::string Head(const std::string& title, const std::string& root) {
    return fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>{}</title>\n"
        "<link rel=\"stylesheet\" href=\"{}style.css\">\n</head>\n<body>\n",
        Esc(title), root);
}

std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s;
}

std::string Rate(double v) { return fmt::format("{:.2f}", v); }

// Gives 0 when no run was finished, which avoids a division by zero but looks like a bot that
// never won. Callers that must tell the two apart check `played` themselves.
double PassRate(const BotNumbers& b) { return b.played > 0 ? static_cast<double>(b.wins) / b.played : 0; }

// A cell with the value the sort script orders by.
std::string Cell(const std::string& text, const std::string& sortValue, const std::string& cls = "") {
    // `text` goes in as markup, so callers escape it where needed; `sortValue` is escaped here.
    // Without a sort value the attribute is left out and the script sorts by the visible text.
    return fmt::format("<td{}{}>{}</td>", sortValue.empty() ? "" : " data-v=\"" + Esc(sortValue) + "\"",
                       cls.empty() ? "" : " class=\"" + cls + "\"", text);
}

std::string RateBar(const BotNumbers& b) {
    // The rate as a bar with its interval drawn behind it: readable without a script.
    return fmt::format(
        "<span class=\"bar\" title=\"95 % interval {:.2f} to {:.2f}\"><span class=\"ci\" style=\"left:{:.1f}%;"
        "width:{:.1f}%\"></span><span class=\"p\" style=\"left:{:.1f}%\"></span></span>",
        b.interval.low, b.interval.high, 100 * b.interval.low, 100 * (b.interval.high - b.interval.low),
        100 * PassRate(b));
}

}  // namespace

std::string RateText(const BotNumbers& b) {
    if (b.played <= 0) return "no finished run";
    return fmt::format("{} [{}, {}]", Rate(PassRate(b)), Rate(b.interval.low), Rate(b.interval.high));
}

// Uses finished runs, not all runs: 48 played and 12 won give "4.0". Testing the wins first also
// keeps the division from hitting zero.
std::string AttemptsText(const BotNumbers& b) {
    if (b.wins <= 0) return "never won";
    return fmt::format("{:.1f}", static_cast<double>(b.played) / static_cast<double>(b.wins));
}

// The class names are the ones the functions in this file write, so rename them in both places.
// `.bar` is positioned relative so that the absolute `.ci` and `.p` inside it take their
// percentages from its width. The text is not a format string, so its braces stay single.
std::string StyleSheet() {
    return R"(body { font-family: "DejaVu Sans", Verdana, sans-serif; margin: 1.2em 2em; color: #1d2330; background: #fbfbfd; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; } h2 { font-size: 1.15em; margin-top: 1.6em; }
p.meta, .note { color: #555; font-size: 0.9em; }
img.plot { max-width: 100%; border: 1px solid #ddd; background: #fff; }
table { border-collapse: collapse; font-size: 0.85em; }
th, td { border-bottom: 1px solid #e3e3ea; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #eef0f6; position: sticky; top: 0; }
th.sortable { cursor: pointer; } th.sortable:hover { background: #dde2f0; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
td.rate { white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.wall td { background: #fdecec; }
tr.world td { border-top: 2px solid #999; }
.bar { display: inline-block; position: relative; width: 70px; height: 0.8em; background: #eee; vertical-align: middle; margin-left: 0.4em; }
.bar .ci { position: absolute; top: 0; bottom: 0; background: #9cbbe6; }
.bar .p { position: absolute; top: -2px; bottom: -2px; width: 2px; background: #1d3f7a; }
.cols { display: flex; gap: 2em; flex-wrap: wrap; align-items: flex-start; }
img.board { width: 300px; border: 1px solid #ccc; }
pre { background: #f0f1f5; padding: 0.5em 0.8em; overflow-x: auto; font-size: 0.85em; }
nav a { margin-right: 1em; }
)";
}

// Two cells are compared as numbers if both begin with one, otherwise as text. Each column keeps
// its own direction, which flips after every click. Appending a row that is already in the table
// moves it, so nothing is duplicated. The "world" class is dropped because its dividing line means
// nothing once the rows are in another order.
std::string SortScript() {
    // Optional: sorts the table by the clicked column (numbers by their data-v value).
    return R"(<script>
document.querySelectorAll('table.sortable').forEach(function (table) {
  table.querySelectorAll('th').forEach(function (th, col) {
    th.classList.add('sortable');
    th.title = 'sort by this column';
    var up = true;
    th.addEventListener('click', function () {
      var body = table.tBodies[0];
      var rows = Array.prototype.slice.call(body.rows);
      function key(r) { var c = r.cells[col]; var v = c.getAttribute('data-v'); return v === null ? c.textContent : v; }
      rows.sort(function (a, b) {
        var x = key(a), y = key(b), nx = parseFloat(x), ny = parseFloat(y);
        var d = (!isNaN(nx) && !isNaN(ny)) ? nx - ny : x.localeCompare(y);
        return up ? d : -d;
      });
      up = !up;
      rows.forEach(function (r) { r.classList.remove('world'); body.appendChild(r); });
    });
  });
});
</script>
)";
}

// Puts together the index from top to bottom: the report's settings, the difficulty plot, a table
// of worlds and the sortable table of levels. Header cells and row cells are written in separate
// loops over the bots, so a column added to one must be added to the other.
std::string IndexHtml(const SiteInfo& info, const std::vector<LevelPage>& levels) {
    std::string h = Head("Level catalogue: difficulty", "");
    h += "<h1>Level catalogue: difficulty</h1>\n";
    h += fmt::format(
        "<p class=\"meta\">Report <code>{}</code> of catalogue <code>{}</code>: {} levels, {} runs per level and bot "
        "({}), seed {}.{}</p>\n",
        Esc(info.reportDir), Esc(info.catalogue), levels.size(), info.runs, Esc(Joined(info.bots)),
        info.seed, info.targetFile.empty() ? "" : " Target curve: <code>" + Esc(info.targetFile) + "</code>.");
    h += "<p><a href=\"difficulty.png\"><img class=\"plot\" src=\"difficulty.png\" alt=\"pass rate and stars per "
         "level\"></a></p>\n";

    // The worlds at a glance.
    h += "<h2>Worlds</h2>\n<table>\n<thead><tr><th>world</th><th>levels</th><th class=\"num\">score levels</th>";
    for (auto& b : info.bots)
        h += fmt::format("<th class=\"num\">{0}: mean pass rate</th><th class=\"num\">{0}: never won</th>", Esc(b));
    h += "</tr></thead>\n<tbody>\n";
    // Takes one run of neighbouring levels with the same world at a time; `e` ends one past its
    // last level. For worlds 1, 1, 2 the groups are 0 to 1 and then 2 alone. This relies on the
    // levels of a world standing next to each other, or the world would get several rows.
    for (size_t i = 0; i < levels.size();) {
        size_t e = i;
        while (e < levels.size() && levels[e].world == levels[i].world) ++e;
        int scoreLevels = 0;
        // The comparison adds 1 for each score level and 0 for the others.
        for (size_t k = i; k < e; ++k) scoreLevels += levels[k].condition == "score";
        h += fmt::format("<tr><td>World {}</td><td>{}&ndash;{}</td><td class=\"num\">{}</td>", levels[i].world,
                         levels[i].record.levelGame, levels[e - 1].record.levelGame, scoreLevels);
        for (size_t b = 0; b < info.bots.size(); ++b) {
            double sum = 0;
            int n = 0, never = 0;
            for (size_t k = i; k < e; ++k) {
                const BotNumbers& x = levels[k].bots[b];
                // The mean is taken over levels, each with equal weight however many runs it had:
                // rates of 0.50 and 0.90 give 0.70. Levels without a finished run count neither
                // here nor as never won, and if none is left the cell stays blank.
                if (x.played > 0) sum += PassRate(x), ++n;
                never += x.played > 0 && x.wins == 0;
            }
            h += fmt::format("<td class=\"num\">{}</td><td class=\"num\">{}</td>", n ? Rate(sum / n) : "", never);
        }
        h += "</tr>\n";
        i = e;
    }
    h += "</tbody>\n</table>\n";

    h += "<h2>Levels</h2>\n<p class=\"note\">Pass rate with its 95 % interval (Wilson); attempts per win = "
         "runs / wins. Rows in red: the first bot never won. Click a column head to sort (needs scripts; the "
         "table reads without).</p>\n";
    h += "<table class=\"sortable\">\n<thead><tr><th>level</th><th>world</th><th>features</th><th>condition</th>"
         "<th class=\"num\">moves</th><th>targets</th>";
    if (!info.targetFile.empty()) h += "<th class=\"num\">target</th>";
    for (auto& b : info.bots)
        h += fmt::format(
            "<th>{0}: pass rate [95 %]</th><th class=\"num\">{0}: mean stars</th><th class=\"num\">{0}: attempts per "
            "win</th>",
            Esc(b));
    h += "</tr></thead>\n<tbody>\n";
    int lastWorld = -1;
    for (const LevelPage& p : levels) {
        // Only the first bot decides, as the note above the table says. Without the check on
        // `played`, a level where all runs failed with errors would turn red as well.
        const bool wall = !p.bots.empty() && p.bots[0].played > 0 && p.bots[0].wins == 0;
        std::string cls;
        if (wall) cls += "wall";
        // lastWorld starts at -1, so the first row gets no dividing line. A row can carry both
        // classes, as "wall world".
        if (lastWorld >= 0 && p.world != lastWorld) cls += cls.empty() ? "world" : " world";
        lastWorld = p.world;
        const int n = p.record.levelGame;
        h += cls.empty() ? "<tr>" : "<tr class=\"" + cls + "\">";
        // The cell's text is a link, so the plain level number is given as the value to sort by.
        h += Cell(fmt::format("<a href=\"levels/{0}.html\">{0}</a>", n), std::to_string(n));
        h += Cell(std::to_string(p.world), std::to_string(p.world));
        h += Cell(Esc(p.features), "");
        h += Cell(p.condition, "");
        h += Cell(std::to_string(p.record.movesStart), std::to_string(p.record.movesStart), "num");
        h += Cell(Esc(p.targets), "");
        // The same condition as for the header, so the columns stay aligned. A negative target
        // means the level has none: the cell is blank, and its sort value of -1 puts it below all
        // real rates.
        if (!info.targetFile.empty())
            h += Cell(p.target >= 0 ? Rate(p.target) : "", p.target >= 0 ? Rate(p.target) : "-1", "num");
        for (const BotNumbers& b : p.bots) {
            // Sorts by four decimals, so rates that look the same with two still fall in order. A
            // bot without a finished run sorts as 0.
            h += Cell(RateText(b) + RateBar(b), fmt::format("{:.4f}", PassRate(b)), "rate");
            h += Cell(fmt::format("{:.2f}", b.meanStars), fmt::format("{:.4f}", b.meanStars), "num");
            // A bot that never won gets 1e9, which parseFloat understands, so "never won" sorts
            // behind the real numbers.
            h += Cell(AttemptsText(b),
                      b.wins > 0 ? fmt::format("{:.3f}", static_cast<double>(b.played) / b.wins) : "1e9", "num");
        }
        h += "</tr>\n";
    }
    h += "</tbody>\n</table>\n";
    h += SortScript();
    h += "</body>\n</html>\n";
    return h;
}

// The page lies at levels/N.html and its pictures and scripts in levels/N/, so their links start
// with the level number, while the index and the style sheet are one folder up. `previous` and
// `next` are level numbers, with 0 for no neighbour.
std::string LevelHtml(const SiteInfo& info, const LevelPage& p, int previous, int next) {
    const int n = p.record.levelGame;
    std::string h = Head(fmt::format("Level {}", n), "../");
    h += "<nav><a href=\"../index.html\">all levels</a>";
    if (previous > 0) h += fmt::format("<a href=\"{0}.html\">&larr; level {0}</a>", previous);
    if (next > 0) h += fmt::format("<a href=\"{0}.html\">level {0} &rarr;</a>", next);
    h += "</nav>\n";
    h += fmt::format("<h1>Level {} &middot; World {}</h1>\n", n, p.world);
    h += fmt::format("<p class=\"meta\">{} &middot; won by {} &middot; {} moves &middot; {}</p>\n", Esc(p.features),
                     p.condition == "score" ? "score" : "clearing its targets", p.record.movesStart, Esc(p.targets));
    h += "<div class=\"cols\">\n<div>\n";
    h += fmt::format("<img class=\"board\" src=\"{}/board.png\" alt=\"the board of level {} at the start\">\n", n, n);
    h += "<p class=\"note\">The board at the start, as the game shows it after two seconds without a move.</p>\n</div>\n<div>\n";

    h += "<h2>Pass rate and stars</h2>\n<table>\n<thead><tr><th>bot</th><th class=\"num\">runs</th>"
         "<th>pass rate [95 %]</th><th class=\"num\">mean stars</th><th class=\"num\">0&#9733;</th>"
         "<th class=\"num\">1&#9733;</th><th class=\"num\">2&#9733;</th><th class=\"num\">3&#9733;</th>"
         "<th class=\"num\">attempts per win</th><th class=\"num\">errors</th><th class=\"num\">frame cap</th>"
         "</tr></thead>\n<tbody>\n";
    // The four star columns add up to the finished runs, not to the "runs" column, which includes
    // the errors.
    for (const BotNumbers& b : p.bots)
        h += fmt::format(
            "<tr><td>{}</td><td class=\"num\">{}</td><td class=\"rate\">{}{}</td><td class=\"num\">{:.2f}</td><td class=\"num\">{}"
            "</td><td class=\"num\">{}</td><td class=\"num\">{}</td><td class=\"num\">{}</td><td class=\"num\">{}</td>"
            "<td class=\"num\">{}</td><td class=\"num\">{}</td></tr>\n",
            Esc(b.bot), b.runs, RateText(b), RateBar(b), b.meanStars, b.stars[0], b.stars[1], b.stars[2], b.stars[3],
            AttemptsText(b), b.errors, b.capHits);
    h += "</tbody>\n</table>\n";
    if (p.target >= 0) h += fmt::format("<p>Target pass rate: {}</p>\n", Rate(p.target));
    // SiteVerb fills all three lines or none, depending on whether the level's start.json could be
    // used; with none the sentence is left out.
    if (p.starLines.size() == 3)
        h += fmt::format("<p>Star lines: 1&#9733; at {:.0f}, 2&#9733; at {:.0f}, 3&#9733; at {:.0f} points.</p>\n",
                         p.starLines[0], p.starLines[1], p.starLines[2]);

    h += "<h2>Left unmet in lost runs</h2>\n<p class=\"note\">Per kind: in how many of the runs not won it was "
         "left, and how much of it was missing on average at the end (score: points short).</p>\n";
    bool anyLost = false;
    // `lost` covers the runs stopped before their end too, so a level with only unfinished runs
    // still gets the table.
    for (const BotNumbers& b : p.bots) anyLost |= b.lost > 0;
    if (!anyLost) {
        h += "<p>No run was lost.</p>\n";
    } else {
        h += "<table>\n<thead><tr><th>bot</th><th class=\"num\">lost runs</th><th>unmet</th><th class=\"num\">in "
             "runs</th><th class=\"num\">mean missing</th></tr></thead>\n<tbody>\n";
        for (const BotNumbers& b : p.bots) {
            if (b.lost == 0) continue;
            bool first = true;
            // One row per kind, with the bot's name and its number of lost runs on the first row
            // only. A run missing several things is counted under each of them, so the "in runs"
            // column can add up to more than the lost runs.
            for (auto& [kind, v] : b.unmet) {
                // The mean is over the runs that lacked this kind: 12 missing in 3 runs gives 4.0.
                // An entry comes into being with its first run counted, so the divisor is at least
                // 1.
                h += fmt::format(
                    "<tr><td>{}</td><td class=\"num\">{}</td><td>{}</td><td class=\"num\">{}</td>"
                    "<td class=\"num\">{}</td></tr>\n",
                    first ? Esc(b.bot) : "", first ? std::to_string(b.lost) : "", Esc(kind), v.first,
                    kind == kUnfinished ? std::string()
                                        : fmt::format("{:.1f}", static_cast<double>(v.second) / static_cast<double>(v.first)));
                first = false;
            }
        }
        h += "</tbody>\n</table>\n";
    }
    h += "</div>\n</div>\n";

    h += "<h2>Score and moves left</h2>\n";
    h += fmt::format("<img class=\"plot\" src=\"{}/histograms.png\" alt=\"histograms of score and moves left\">\n", n);

    h += "<h2>Two runs to replay</h2>\n";
    // The flag decides, because a SavedRun that was never filled would otherwise be printed as if
    // it were a real run.
    auto saved = [&](const char* what, bool have, const SavedRun& r) {
        if (!have) {
            h += fmt::format("<p>No {} run in the report.</p>\n", what);
            return;
        }
        // The command names its script as N/won.json or N/lost.json, which is why the text asks
        // for the folder of this page.
        h += fmt::format(
            "<p>A {} run of the {} bot (seed {}): score {}, {} stars, {} moves left, {} frames. Input script: "
            "<a href=\"{}/{}\">{}</a>. From the folder of this page:</p>\n<pre>{}</pre>\n",
            what, Esc(r.bot), r.seed, r.score, r.stars, r.movesLeft, r.frames, n, Esc(r.file), Esc(r.file),
            Esc(r.command));
    };
    saved("won", p.haveWon, p.won);
    saved("lost", p.haveLost, p.lost);
    // --level takes a number and not a record, so without this note the replay would start a
    // different board with the same number.
    if (!p.shipped)
        h += "<p class=\"note\">This level's record is not the one the game ships, and <code>--level</code> plays "
             "the shipped one: for the replay, point GAMEBOX_ASSETS at a copy of the assets whose "
             "puzzle/catalogue.json is <code>" +
             Esc(info.catalogue) + "</code>.</p>\n";

    h += "<h2>Record</h2>\n<table>\n<tbody>\n";
    // Lists the record by its own JSON keys, so a field added to JsonOf shows up without a change
    // here. Values are dumped as JSON, which puts quotes around strings, and are escaped after
    // that.
    engine::Json j = puzzle::JsonOf(p.record);
    for (auto& [key, value] : j.items())
        h += fmt::format("<tr><td><code>{}</code></td><td><code>{}</code></td></tr>\n", Esc(key), Esc(value.dump()));
    h += "</tbody>\n</table>\n";
    h += "</body>\n</html>\n";
    return h;
}

}  // namespace levelgen
