#pragma once
// The parts of an in-screen dialog that only show: the shade, the panels, the bands,
// the icons and the first lines. Each is on the screen only while its dialog is open;
// otherwise it is moved off the screen, so it cannot be tapped.
#include "core/App.h"

namespace zubrel {

class DialogPiece final : public Control {
  public:
    enum class Part { Shade, Panel, Band, Icon, Text };
    struct Instance {
        const char* name;
        Part part;
        int dialog;  // 1: "New game for ...", 2: "Quit tournament game?" (values 2 and 3)
    };
    static const Instance kInstances[9];

    DialogPiece(App& app, const Instance& instance);
    void onCreate() override { place(); }
    void onStep() override { place(); }
    bool onForesee() override {
        place();
        return true;
    }
    void onDraw(Canvas& canvas) override;
    // The shade holds every tap and key from the game screen behind it while a dialog is open.
    bool modal() const override { return inst_.part == Part::Shade && open(); }

  private:
    bool open() const;
    void place();
    App& app_;
    Instance inst_;
};

}  // namespace zubrel
