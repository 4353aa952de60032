#pragma once
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// Plans the UI's draw commands so that pixels are shaded as few times as the picture allows:
// a command is drawn only outside the opaque parts of the commands drawn after it (the menu's
// background under a full-screen dialog is left to its rim; a button under that dialog not at
// all), and the opaque part of its own picture is drawn without blending. Each piece is a
// scissor rectangle of one command. The lists are reserved and reused: a frame within the
// reserve allocates nothing.
class UiDrawPlan {
public:
    struct Command {
        PixelRect region;   // what it may touch: its vertices' bounds within its clip rectangle
        PixelRect cover;    // the part it paints fully opaque (empty: none), within the region
        bool blend = true;  // whether it needs blending outside the cover
    };
    struct Piece {
        int command = 0;
        PixelRect rect;
        bool blend = true;
    };

    void Reserve(size_t commands);
    void Clear();
    void Add(const Command& command) { commands_.push_back(command); }
    // The pieces to draw, in drawing order.
    const std::vector<Piece>& Plan();

private:
    static constexpr int kMaxPieces = 16;  // a command is cut into no more pieces than this
    int VisibleParts(int index, PixelRect parts[kMaxPieces]) const;
    void AddPieces(int index, const PixelRect& part);

    std::vector<Command> commands_;
    std::vector<Piece> pieces_;
};

}  // namespace engine
