// Stand-in for the movie player control of the cover window. Flash does not exist here: the control plays
// the animated picture kept beside the movie's name (same name, ".gif"), or, when there is none, shows its
// fallback text (the program's title) on its background colour. It takes no mouse or keyboard events, so
// they reach the window beneath.
#pragma once
#include <string>

#include "platform/control.h"

namespace plat {

class ShockwaveFlash : public Control {
public:
    static constexpr Kind kKind = Kind::Image;
    const std::string& movie() const { return movie_; }
    void setMovie(const std::string& path);
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c);
    const std::string& fallbackText() const { return fallback_; }
    void setFallbackText(const std::string& t);
    // Starts the animation (when there is one).
    void play();
    // The animated picture the stand-in plays for the movie, or empty when there is none.
    const std::string& standIn() const { return standIn_; }
    bool playing() const { return playing_; }

protected:
    friend class Form;
    ShockwaveFlash(Form* f, const std::string& n, int i, Control* c);
    ShockwaveFlash(const ShockwaveFlash&) = default;
    QWidget* createWidget(QWidget* parent) override;
    void applyAll() override;
    void applyColors() override;
    std::unique_ptr<Control> clone() const override;
    bool windowless() const override { return false; }
    void show();

    std::string movie_, standIn_, fallback_;
    Color background_ = vbWhite;
    bool playing_ = false;
};

}  // namespace plat
