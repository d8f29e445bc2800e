#pragma once
// The results screen's toolbar: the way back, the local and online switch, the game type,
// all players or only me, and online the month, all time, rank and stars.
#include "core/App.h"

namespace zubrel {

class ResultToolbarButton final : public Control {
  public:
    enum class Kind {
        Cancel,
        Online,
        Offline,
        GameType1,
        GameType4,
        All,
        One,
        MonthLeft,
        Month,
        MonthRight,
        Hall,
        Rank,
        Stars
    };
    enum Look { Normal = 0, Selected = 1, Disabled = 2 };
    struct Instance {
        const char* name;
        Kind kind;
        float x, y, w, h;
        const char* sprite;
        const char* en;  // the label, nullptr for a picture only
        const char* sl;
    };
    static const Instance kInstances[13];

    ResultToolbarButton(App& app, const Instance& instance);
    void onCreate() override { onStep(); }
    void onStep() override;
    void onDraw(Canvas& canvas) override;
    bool onPress(float px, float py) override;
    bool onRelease(float px, float py) override;

    Look look() const;
    bool onlineOnly() const;

  private:
    void act();
    App& app_;
    Instance inst_;
};

namespace results {

// Shows or hides the six controls that only the online list has.
void showOnlineControls(App& app, bool visible);

}  // namespace results

// Asks the service again for the list of the screen's game type and player filter.
void resultsDownload(App& app);
// The month asked for, as it is shown: "03/2024".
std::string resultsMonthText(const App& app);

}  // namespace zubrel
