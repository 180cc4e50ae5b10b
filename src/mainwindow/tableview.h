#pragma once
// The table `Picture1`: the surface picture with the pieces drawn over it from
// the engine's shapes. The view only reads the engine; pointer moves leave it
// through the picture box's mouseMove signal.
#include "engine/engine.h"
#include "toolkit/controls.h"

#include <cstdint>

namespace puckrush {

class TableView : public toolkit::PictureBox {
    Q_OBJECT
  public:
    TableView(const engine::Engine& engine, QWidget* parent = nullptr);

    // Fill colours, 0x00BBGGRR.
    void setPaddle1Color(std::uint32_t bgr);
    std::uint32_t paddle1Color() const { return paddle1_; }
    void setPuckColor(std::uint32_t bgr);
    std::uint32_t puckColor() const { return puck_; }

    static constexpr std::uint32_t paddle2Color = 0x00FF0000;  // the computer's, blue
    static constexpr std::uint32_t designPaddle1 = 0x000000FF; // red
    static constexpr std::uint32_t designPuck = 0x00C0C0C0;    // grey

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const engine::Engine& engine_;
    std::uint32_t paddle1_ = designPaddle1;
    std::uint32_t puck_ = designPuck;
};

} // namespace puckrush
