#pragma once
// Developer tools. No game code calls them; a developer places the components on a scene
// object or binds their operations. The mesh merger is in MeshCombiner.h, the trigger relay
// in SphereScanner.h.
//
//   node->AddComponent<FPSChecker>();                    // "FPS: 30.00" on a Text of the node
//   auto pts = PoissonDisk::Sampling({0, 0}, {500, 500}, 40.0f);
//   list->AddComponent<ReverseChildOrder>()->ReverseChild();
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "toolkit/StateMachine.h"

namespace ad {

// A frame-rate readout, refreshed every half second.
class FPSChecker : public Component {
  public:
    float fps() const { return m_fps; }
    // The overlay's label: "FPS: " and the rate with two decimals.
    std::string Label() const;

  protected:
    void Update() override;

  private:
    float m_updateInterval = 0.5f;
    float m_accum = 0.0f;
    int m_frames = 0;
    float m_timeleft = 0.0f;
    float m_fps = 0.0f;
};

// Points in a rectangle, each more than a minimum distance from every other.
class PoissonDisk {
  public:
    static constexpr float InvertRootTwo = 0.70710677f;
    static constexpr int DefaultIterationPerPoint = 30;
    static constexpr double kMaxGridCells = 16.0 * 1024 * 1024;

    struct Settings {
        Vec2 BottomLeft, TopRight, Center;
        Rect Dimension;
        float MinimumDistance = 0.0f;
        int IterationPerPoint = 0;
        float CellSize = 0.0f;
        int GridWidth = 0, GridHeight = 0;
    };
    struct Bags {
        std::vector<std::vector<std::optional<Vec2>>> Grid;  // [column][row]
        std::vector<Vec2> SamplePoints;
        std::vector<Vec2> ActivePoints;
    };
    struct GridIndex {
        int x = 0, y = 0;
    };

    // No points (and a log line) for a minimum distance at or below 0, corners the wrong
    // way round, or a grid of more than kMaxGridCells cells.
    static std::vector<Vec2> Sampling(Vec2 bottomLeft, Vec2 topRight, float minimumDistance,
                                      int iterationPerPoint = DefaultIterationPerPoint);
    static Settings GetSettings(Vec2 bl, Vec2 tr, float min, int iteration);
    static void GetFirstPoint(const Settings& set, Bags& bags);
    static bool GetNextPoint(Vec2 point, const Settings& set, Bags& bags);
    static Vec2 GetRandPosInCircle(float fieldMin, float fieldMax);
    static GridIndex GetGridIndex(Vec2 point, const Settings& set);
};

// Settings for laying dungeons out by Poisson disk; it has no operations.
class PoissonDiskMapGenerator : public Component {
  public:
    NodeRef _container;
    Prefab _template;
    std::vector<NodeRef> _objs;
    static constexpr Vec2 MAP_BL{0.0f, 0.0f};
    static constexpr Vec2 MAP_TR{500.0f, 500.0f};
    static constexpr float DNGN_DIST = 40.0f;
};

class ReverseChildOrder : public Component {
  public:
    void ReverseChild();
};

// The value names of an enum, in declaration order, for an editor's drop-down.
struct EnumLabelAttribute {
    std::vector<std::string> EnumNames;
    template <class E>
    static EnumLabelAttribute Of() {
        EnumLabelAttribute a;
        for (E v : EnumValues<E>()) a.EnumNames.push_back(EnumName(v));
        return a;
    }
};

AD_ENUM(SomethingState, Wait, Init, Battle, Win, Lose, Assend, End)

// A sample state machine.
class FSMforSomething {
  public:
    StateMachine<SomethingState> fsm;
    void initFSM() {}
};

// A world-space texture scroller whose hooks are empty: it scrolls nothing.
class UVScroll : public Component {
  public:
    float scrollSpeedX = 0.1f;
    float scrollSpeedY = 0.1f;
};

class TemplateRestructer : public Component {};

}  // namespace ad
