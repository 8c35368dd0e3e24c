/*
 * Finds content that would keep a course from being built. CheckCourseContent applies the
 * per-template rules in CheckChunk, then hands each CourseSettings to CourseCheck, which walks
 * from the start chunks through the exits they can open, once per span of levels with the same
 * eligible chunks. CheckSampleCourses instead runs the real LevelGenerator on a sample of those
 * levels and collects the problems it reports. Both split the levels with SpanStarts.
 * CourseCheck::Candidates applies the same filter as LevelChunksSet::CollectLevelChunks, so a
 * change to that selection has to be made in both places.
 */
#include "level/CourseRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "engine/content/TemplateData.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "level/ChunkTemplate.h"
#include "level/CourseSettings.h"
#include "level/LevelGenerator.h"
#include "level/LevelChunksSet.h"
#include "level/StartingPositions.h"

namespace level {
namespace {

using engine::ContentError;
// Also the default MaxDifficultyValue, so "one past the window" does not fit in int32_t; span
// arithmetic is done in int64_t for that reason.
constexpr int32_t HighestLevel = std::numeric_limits<int32_t>::max();

// The root's first component of type T as described, with where it is written.
template <class T>
const engine::detail::ComponentDesc* RootComponent(const engine::ObjectTemplate& source) {
    // Only the first node, the root, is searched; a T on a child object does not count. Null when
    // the template has no nodes or the root has no T.
    const auto& nodes = source.Data().nodes;
    if (nodes.empty()) return nullptr;
    for (const auto& component : nodes.front().components)
        if (dynamic_cast<const T*>(component.prototype.get())) return &component;
    return nullptr;
}

// Range as message text: (3, 3) gives "level 3", (3, 4) "levels 3 to 4", and (5, HighestLevel)
// "levels 5 and up".
std::string Levels(int32_t from, int32_t to) {
    if (from == to) return "level " + std::to_string(from);
    if (to == HighestLevel) return "levels " + std::to_string(from) + " and up";
    return "levels " + std::to_string(from) + " to " + std::to_string(to);
}

bool HasExits(const ChunkTemplate& chunk) {
    return std::any_of(chunk.AllPoints().begin(), chunk.AllPoints().end(),
                       [](const TemplatePoint& p) { return p.point->IsExit(); });
}

// The rules of one chunk template, whatever course it serves.
void CheckChunk(const ChunkTemplate& chunk, std::vector<ContentError>& errors) {
    const engine::ObjectTemplate& source = chunk.Source();
    const LevelChunk& authored = chunk.Chunk();
    // The template must have a LevelChunk on its root, because desc is dereferenced without a
    // test. CheckCourseContent calls this only where RootDefaults<LevelChunk>() finds one.
    const auto* desc = RootComponent<LevelChunk>(source);
    const std::string& file = desc->file;
    auto report = [&](const std::string& field, std::string message) {
        errors.push_back({file, desc->pointer + "/" + field, std::move(message)});
    };
    // Written as !(x >= 0) so that NaN, which fails every comparison, is caught too; isfinite then
    // catches infinity. Zero passes.
    if (!(authored.Weight >= 0.0f) || !std::isfinite(authored.Weight))
        report("Weight", "a chunk's weight must be a number of 0 or more");
    // Equal bounds are fine: both ends are inclusive, so 5 to 5 is eligible at level 5.
    if (authored.MinDifficultyValue > authored.MaxDifficultyValue)
        report("MinDifficultyValue", "MinDifficultyValue is above MaxDifficultyValue: the chunk is never eligible");
    if (authored.StartChunk && authored.EndChunk)
        report("EndChunk", "a chunk marked both start and end is never chosen (a course asks for one or the other)");
    if (authored.StartChunk) {
        const auto* grid = RootComponent<StartingPositions>(source);
        if (!grid) {
            report("StartChunk", "a start chunk needs StartingPositions on its root: the cars have no grid");
        } else if (static_cast<const StartingPositions*>(grid->prototype.get())->Positions.empty()) {
            errors.push_back({grid->file, grid->pointer + "/Positions", "the starting grid has no positions"});
        }
    } else if (chunk.GetPoints(true, false).empty()) {
        // Start chunks are exempt because the generator places them without a joint, while
        // AddChunk refuses any other chunk that has no entry.
        report("StartChunk", "a chunk placed at exits needs an entry point (on an active object) to be attached by");
    }
    for (const TemplatePoint& p : chunk.AllPoints()) {
        const ConnectionPoint& point = *p.point;
        auto reportPoint = [&](const std::string& field, std::string message) {
            errors.push_back({*p.file, *p.pointer + "/" + field, std::move(message)});
        };
        if (point.IsExit() && point.PointId.empty())
            reportPoint("PointId",
                        "an exit needs a PointId: without one any chunk may be attached to it, "
                        "even one without an entry point");
        // Once the main course has its full count, every primary exit asks for an end chunk. A
        // primary exit on an end chunk would therefore ask for another one, and so on up to the
        // chunk ceiling.
        if (point.IsExit() && authored.EndChunk && point.Order == ConnectionPointOrder::Primary)
            reportPoint("Order", "an end chunk's exits must not be primary: the main course would never close");
        if (point.IsEntry() && point.MinX > point.MaxX)
            reportPoint("MinX", "MinX is above MaxX: the chunk fits at no joint");
        if (point.IsEntry() && point.MinY > point.MaxY)
            reportPoint("MinY", "MinY is above MaxY: the chunk fits at no joint");
    }
}

// The first levels of the spans over which the chunks are eligible alike: eligibility changes
// only where some window starts or ends.
std::set<int64_t> SpanStarts(const std::vector<const ChunkTemplate*>& chunks) {
    // Windows 0 to 4 and 3 to HighestLevel give the starts 1, 3, 5 and HighestLevel + 1, which
    // means the spans 1 to 2, 3 to 4, and 5 and up. The set sorts them and drops duplicates.
    std::set<int64_t> starts{1};
    for (const ChunkTemplate* chunk : chunks) {
        starts.insert(std::max<int64_t>(1, chunk->Chunk().MinDifficultyValue));
        // Widened before adding 1, since the default maximum would overflow int32_t.
        starts.insert(static_cast<int64_t>(chunk->Chunk().MaxDifficultyValue) + 1);
    }
    return starts;
}

// Problems of one course, found level range by level range and reported once each, with
// every range where they hold.
class CourseCheck {
public:
    // Keeps a reference to the course and pointers into its sets' template lists, so it must not
    // outlive them or see a set's chunks change. A template listed twice appears twice here.
    CourseCheck(const CourseSettings& course, std::string courseFile)
        : course(course), courseFile(std::move(courseFile)) {
        for (const LevelChunksSet* set : course.sets)
            if (set)
                for (const ChunkTemplate& chunk : set->Templates()) chunks.push_back(&chunk);
    }

    void Run(std::vector<ContentError>& errors) {
        const std::set<int64_t> starts = SpanStarts(chunks);
        // Spans are visited in ascending order, which Report needs in order to join neighbouring
        // ranges. A start beyond HighestLevel comes from a window without an upper limit and is no
        // real level.
        for (auto it = starts.begin(); it != starts.end() && *it <= HighestLevel; ++it) {
            const auto next = std::next(it);
            // A span ends just before the next start; the last one runs on to HighestLevel.
            const int64_t to = next == starts.end() ? HighestLevel : std::min<int64_t>(*next - 1, HighestLevel);
            CheckLevels(static_cast<int32_t>(*it), static_cast<int32_t>(to));
        }
        // Messages are written only after all spans are done, so a problem found at 1 to 2 and at
        // 5 and up becomes one error ending in "(levels 1 to 2, levels 5 and up, in ...)".
        for (Issue& issue : issues) {
            std::string ranges;
            for (size_t i = 0; i < issue.ranges.size(); ++i)
                ranges += (i == 0 ? "" : ", ") + Levels(issue.ranges[i].first, issue.ranges[i].second);
            errors.push_back({issue.file, issue.pointer, issue.message + " (" + ranges + ", in " + courseFile + ")"});
        }
    }

private:
    struct Issue {
        std::string file;
        std::string pointer;
        std::string message;
        std::vector<std::pair<int32_t, int32_t>> ranges;
    };

    // File, pointer and message together identify an issue. A range that starts right after the
    // issue's last one extends it: 1 to 2 followed by 3 to 4 becomes 1 to 4, while 9 to 9 after
    // that starts a new range.
    void Report(const std::string& file, const std::string& pointer, const std::string& message, int32_t from,
                int32_t to) {
        auto it = std::find_if(issues.begin(), issues.end(), [&](const Issue& issue) {
            return issue.file == file && issue.pointer == pointer && issue.message == message;
        });
        if (it == issues.end()) it = issues.insert(issues.end(), Issue{file, pointer, message, {}});
        // Widened because the stored end may be HighestLevel.
        if (!it->ranges.empty() && static_cast<int64_t>(it->ranges.back().second) + 1 == from)
            it->ranges.back().second = to;
        else
            it->ranges.emplace_back(from, to);
    }

    // Same conditions as the generator's own query, with an empty id accepting any chunk. If the
    // two drifted apart, the check would pass courses the generator cannot fill.
    std::vector<const ChunkTemplate*> Candidates(int32_t level, bool start, bool end, const std::string& id) const {
        std::vector<const ChunkTemplate*> found;
        for (const ChunkTemplate* chunk : chunks) {
            const LevelChunk& c = chunk->Chunk();
            if (c.StartChunk == start && c.EndChunk == end && c.DifficultyCheck(level) &&
                (id.empty() || chunk->CanConnectTo(id)))
                found.push_back(chunk);
        }
        return found;
    }

    // Walks every exit a course of these levels can open, from its start chunks on.
    void CheckLevels(int32_t from, int32_t to) {
        // The first level stands for the whole span, since the same chunks are eligible at each of
        // its levels.
        const auto startChunks = Candidates(from, true, false, {});
        if (startChunks.empty()) {
            Report(courseFile, "/sets", "no start chunk", from, to);
            return;
        }
        std::vector<const ChunkTemplate*> reached(startChunks.begin(), startChunks.end());
        // The candidates for an exit depend only on its order and id, so each pair is examined
        // once and a problem is reported at the first exit met with it.
        std::set<std::pair<ConnectionPointOrder, std::string>> seen;
        // Goes by index because the body appends to reached, which may reallocate and would
        // invalidate iterators. The walk ends when no new chunk turns up.
        for (size_t i = 0; i < reached.size(); ++i) {
            for (const TemplatePoint& p : reached[i]->AllPoints()) {
                const ConnectionPoint& exit = *p.point;
                // Exits without an id are already reported by CheckChunk.
                if (!exit.IsExit() || exit.PointId.empty()) continue;
                if (!seen.insert({exit.Order, exit.PointId}).second) continue;
                const std::string field = *p.pointer + "/PointId";
                const std::string quoted = "\"" + exit.PointId + "\"";
                std::vector<const ChunkTemplate*> next = Candidates(from, false, false, exit.PointId);
                if (exit.Order == ConnectionPointOrder::Primary) {
                    // The walk does not count main chunks, so a primary exit is expected to take
                    // both an ordinary chunk and an end chunk, wherever in the course it might
                    // come up.
                    const auto ends = Candidates(from, false, true, exit.PointId);
                    // With a count of 1 the start chunk is the whole main course and its primary
                    // exit goes straight to an end chunk, so no ordinary chunk is needed.
                    if (next.empty() && course.primaryChunksCount > 1)
                        Report(*p.file, field, "no ordinary chunk takes the main-course exit " + quoted, from, to);
                    if (ends.empty())
                        Report(
                            *p.file, field,
                            "no end chunk takes the main-course exit " + quoted + ": the course would have no finish",
                            from, to);
                    // End chunks may carry side exits, which have to be walked as well.
                    next.insert(next.end(), ends.begin(), ends.end());
                } else if (next.empty()) {
                    Report(*p.file, field, "no chunk takes the side exit " + quoted, from, to);
                } else if (std::none_of(next.begin(), next.end(),
                                        [](const ChunkTemplate* c) { return !HasExits(*c); })) {
                    // When every candidate has an exit of its own, whatever is attached here opens
                    // at least one more, and only the chunk ceiling would stop the branch.
                    Report(*p.file, field,
                           "no exit-free chunk closes the side exit " + quoted + ": that branch may never end", from,
                           to);
                }
                for (const ChunkTemplate* chunk : next)
                    if (std::find(reached.begin(), reached.end(), chunk) == reached.end()) reached.push_back(chunk);
            }
        }
    }

    const CourseSettings& course;
    std::string courseFile;
    std::vector<const ChunkTemplate*> chunks;
    std::vector<Issue> issues;
};

// The first level of every span over which the chunks' difficulty windows choose alike.
std::vector<int32_t> SampleLevels(const CourseSettings& course) {
    // Gathered as in CourseCheck, so both split the levels at the same places.
    std::vector<const ChunkTemplate*> chunks;
    for (const LevelChunksSet* set : course.sets)
        if (set)
            for (const ChunkTemplate& chunk : set->Templates()) chunks.push_back(&chunk);
    std::vector<int32_t> levels;
    for (int64_t start : SpanStarts(chunks))
        if (start <= HighestLevel) levels.push_back(static_cast<int32_t>(start));
    if (levels.size() <= MaxSampleCourses) return levels;
    std::vector<int32_t> spread;
    // Spreads the picks evenly and keeps both the first and the last span. With 31 levels and 16
    // samples the index is i * 30 / 15, which gives 0, 2, 4 and so on up to 30.
    for (size_t i = 0; i < MaxSampleCourses; ++i) spread.push_back(levels[i * (levels.size() - 1) / (MaxSampleCourses - 1)]);
    return spread;
}

}  // namespace

std::vector<ContentError> CheckSampleCourses(const engine::ContentLibrary& library, const std::string& directory) {
    std::vector<ContentError> errors;
    for (const std::string& id : library.AssetIds()) {
        const auto* course = library.FindAsset<CourseSettings>(id);
        // A course past the ceiling is reported by CheckCourseContent; building it tells nothing more.
        if (!course || course->primaryChunksCount < 1 || course->primaryChunksCount > LevelGenerator::MaxChunks - 1)
            continue;
        // Forward slashes on every platform, so the same content gives the same error text.
        const std::string file = (std::filesystem::path(directory) / (id + ".json")).generic_string();
        engine::Scene scene;
        auto* generator = scene.CreateObject("Course").AddComponent<LevelGenerator>();
        std::vector<std::string> problems;
        // With a sink set, the generator collects problems here instead of logging them, and it
        // leaves the stored current level number alone.
        generator->problemSink = &problems;
        for (int32_t level : SampleLevels(*course)) {
            const engine::LogCapture quiet;  // the building's trail of choices stays out of the check's output
            // Generate resets its own problem count but not the sink, so the last level's texts
            // would be reported again.
            problems.clear();
            // Without yields the build never suspends, so problems can be read as soon as this
            // returns.
            generator->Generate(course->sets, level, course->primaryChunksCount, false, 0.0f);
            for (const std::string& problem : problems)
                errors.push_back({file, "/sets", "level " + std::to_string(level) + "'s course cannot be built: " + problem});
            scene.RunFrame(0.0f);  // the course goes at the end of the frame
        }
    }
    return errors;
}


std::vector<ContentError> CheckCourseContent(const engine::ContentLibrary& library, const std::string& directory) {
    std::vector<ContentError> errors;
    for (const std::string& id : library.TemplateIds()) {
        const engine::ObjectTemplate* source = library.FindTemplate(id);
        // A template without a LevelChunk on its root is not a chunk, and these rules do not apply
        // to it.
        if (source && source->RootDefaults<LevelChunk>()) CheckChunk(ChunkTemplate(*source), errors);
    }
    for (const std::string& id : library.AssetIds()) {
        const auto* course = library.FindAsset<CourseSettings>(id);
        if (!course) continue;
        const std::string file = (std::filesystem::path(directory) / (id + ".json")).generic_string();
        if (course->primaryChunksCount < 1)
            errors.push_back({file, "/primaryChunksCount", "a course has at least its start chunk: use 1 or more"});
        // The main course and its end chunk must fit under the generator's ceiling.
        if (course->primaryChunksCount > LevelGenerator::MaxChunks - 1)
            errors.push_back({file, "/primaryChunksCount",
                              std::to_string(course->primaryChunksCount) + " main chunks and the end chunk make a " +
                                  "course longer than the " + std::to_string(LevelGenerator::MaxChunks) +
                                  " chunks a course may hold: it would never close (use at most " +
                                  std::to_string(LevelGenerator::MaxChunks - 1) + ")"});
        // Runs even after a count error above: the count affects only one of its rules, and the
        // others are still worth reporting.
        CourseCheck(*course, file).Run(errors);
    }
    return errors;
}

}  // namespace level
