/*
 * Holds three development helpers: a frame rate label, a scatter of points that keep a minimum
 * distance, and a reversal of a node's children. Sampling checks its input, derives the grid in
 * GetSettings, places one random point and then grows outward from the active points through
 * GetNextPoint. Grid, sample list and active list describe the same points, so an accepted point
 * has to be added to all three.
 */
#include "toolkit/dev/DevTools.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Widgets.h"

namespace ad {

// --- FPSChecker ----------------------------------------------------------------------------

void FPSChecker::Update() {
    const float dt = time().deltaTime();
    m_timeleft -= dt;
    // A frame without time (a paused clock) has no rate: it is not counted.
    if (dt > 0.0f) {
        // Multiplying by the time scale undoes its effect on dt: at half speed a real 0.02 s frame
        // has dt = 0.01, and 0.5 / 0.01 is still 50. m_fps is the mean of these rates over the
        // interval.
        m_accum += time().timeScale() / dt;
        ++m_frames;
    }
    if (m_timeleft <= 0.0f) {
        if (m_frames > 0) m_fps = m_accum / static_cast<float>(m_frames);
        m_timeleft = m_updateInterval;
        m_accum = 0.0f;
        m_frames = 0;
    }
    if (auto* text = GetComponent<ui::Text>()) text->SetText(Label());
}

std::string FPSChecker::Label() const {
    return fmt::format("FPS: {:.2f}", m_fps);
}

// --- PoissonDisk ---------------------------------------------------------------------------

PoissonDisk::Settings PoissonDisk::GetSettings(Vec2 bl, Vec2 tr, float min, int iteration) {
    Settings s;
    s.BottomLeft = bl;
    s.TopRight = tr;
    s.Center = {(bl.x + tr.x) * 0.5f, (bl.y + tr.y) * 0.5f};
    s.Dimension = {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
    s.MinimumDistance = min;
    s.IterationPerPoint = iteration;
    // A grid cell stores one point at most, which relies on its diagonal being no longer than the
    // minimum distance.
    s.CellSize = min * InvertRootTwo;
    s.GridWidth = static_cast<int>(std::ceil(s.Dimension.width / s.CellSize));
    s.GridHeight = static_cast<int>(std::ceil(s.Dimension.height / s.CellSize));
    return s;
}

std::vector<Vec2> PoissonDisk::Sampling(Vec2 bottomLeft, Vec2 topRight, float minimumDistance,
                                        int iterationPerPoint) {
    // Written as a negated test so that NaN is refused as well.
    if (!(minimumDistance > 0.0f)) {
        log::Warn("PoissonDisk: the minimum distance must be above 0, got " +
                  fmt::format("{}", minimumDistance));
        return {};
    }
    if (!(topRight.x >= bottomLeft.x && topRight.y >= bottomLeft.y)) {
        log::Warn("PoissonDisk: the top right corner lies below or left of the bottom left one");
        return {};
    }
    // The grid must fit in memory (and its size in an int): a distance tiny against the
    // area would overflow it.
    const double cell = static_cast<double>(minimumDistance * InvertRootTwo);
    // Worked out in double before GetSettings converts the sizes to int; the extra 1 matches the
    // spare column and row allocated below.
    const double cols = std::ceil(static_cast<double>(topRight.x - bottomLeft.x) / cell) + 1.0;
    const double rows = std::ceil(static_cast<double>(topRight.y - bottomLeft.y) / cell) + 1.0;
    if (!(cols * rows <= kMaxGridCells)) {
        log::Warn("PoissonDisk: the area holds too many cells for the minimum distance " +
                  fmt::format("{}", minimumDistance));
        return {};
    }
    const Settings set = GetSettings(bottomLeft, topRight, minimumDistance, iterationPerPoint);
    Bags bags;
    // The spare column and row take a first point lying exactly on the right or top edge, and give
    // an area of zero size its one cell.
    bags.Grid.assign(static_cast<std::size_t>(set.GridWidth) + 1,
                     std::vector<std::optional<Vec2>>(static_cast<std::size_t>(set.GridHeight) + 1));
    GetFirstPoint(set, bags);
    Random& rng = Random::Global();
    while (!bags.ActivePoints.empty()) {
        const int index = rng.Range(0, static_cast<int>(bags.ActivePoints.size()));
        // A copy, because GetNextPoint appends to ActivePoints and may move its storage.
        const Vec2 point = bags.ActivePoints[static_cast<std::size_t>(index)];
        bool found = false;
        // The tries go on after a success, so one round can add several points. A point is retired
        // only after a round in which every try failed.
        for (int k = 0; k < set.IterationPerPoint; ++k) found |= GetNextPoint(point, set, bags);
        if (!found) bags.ActivePoints.erase(bags.ActivePoints.begin() + index);
    }
    return bags.SamplePoints;
}

void PoissonDisk::GetFirstPoint(const Settings& set, Bags& bags) {
    Random& rng = Random::Global();
    const float x = rng.Range(set.Dimension.x, set.Dimension.x + set.Dimension.width);
    const float y = rng.Range(set.Dimension.y, set.Dimension.y + set.Dimension.height);
    const Vec2 p{x, y};
    const GridIndex g = GetGridIndex(p, set);
    bags.Grid[static_cast<std::size_t>(g.x)][static_cast<std::size_t>(g.y)] = p;
    bags.SamplePoints.push_back(p);
    bags.ActivePoints.push_back(p);
}

bool PoissonDisk::GetNextPoint(Vec2 point, const Settings& set, Bags& bags) {
    const Vec2 c = point + GetRandPosInCircle(set.MinimumDistance, 2.0f * set.MinimumDistance);
    const Rect& d = set.Dimension;
    if (!(c.x >= d.x && c.x < d.x + d.width && c.y >= d.y && c.y < d.y + d.height)) return false;
    const GridIndex g = GetGridIndex(c, set);
    // Two cells each way cover the points that can be too close. The upper bound is inclusive and
    // may equal GridWidth, which the spare column makes a valid index.
    const int x0 = std::max(0, g.x - 2), x1 = std::min(set.GridWidth, g.x + 2);
    const int y0 = std::max(0, g.y - 2), y1 = std::min(set.GridHeight, g.y + 2);
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const auto& cell = bags.Grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (!cell) continue;
            if (std::hypot(cell->x - c.x, cell->y - c.y) <= set.MinimumDistance) return false;
        }
    }
    bags.Grid[static_cast<std::size_t>(g.x)][static_cast<std::size_t>(g.y)] = c;
    bags.SamplePoints.push_back(c);
    bags.ActivePoints.push_back(c);
    return true;
}

Vec2 PoissonDisk::GetRandPosInCircle(float fieldMin, float fieldMax) {
    Random& rng = Random::Global();
    const float angle = rng.Range(0.0f, 6.2831855f);
    // Drawing the squared radius spreads points evenly over the ring's area; drawing the radius
    // itself would crowd them near the inner edge. For a ring from 1 to 2, half the points lie
    // beyond about 1.58.
    const float r2 = rng.Range(fieldMin * fieldMin, fieldMax * fieldMax);
    const float r = std::sqrt(r2);
    return {std::cos(angle) * r, std::sin(angle) * r};
}

PoissonDisk::GridIndex PoissonDisk::GetGridIndex(Vec2 point, const Settings& set) {
    return {static_cast<int>(std::floor((point.x - set.Dimension.x) / set.CellSize)),
            static_cast<int>(std::floor((point.y - set.Dimension.y) / set.CellSize))};
}

// --- ReverseChildOrder ---------------------------------------------------------------------

void ReverseChildOrder::ReverseChild() {
    log::Info("ReverseChild called.");
    // The layout group stays disabled afterwards; nothing here turns it back on.
    if (auto* layout = GetComponent<ui::LayoutGroup>()) layout->SetEnabled(false);
    const int count = node()->childCount();
    log::Info("count:" + std::to_string(count));
    // Each step sends the current first child to the last unsettled place: A B C D becomes B C D
    // A, then C D B A, then D C B A. With fewer than two children nothing moves.
    for (int i = count - 1; i >= 1; --i) node()->child(0)->SetSiblingIndex(i);
}

}  // namespace ad
