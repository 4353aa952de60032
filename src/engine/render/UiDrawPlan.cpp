#include "engine/render/UiDrawPlan.h"

namespace engine {

void UiDrawPlan::Reserve(size_t commands) {
    commands_.reserve(commands);
    pieces_.reserve(commands * 4);
}

void UiDrawPlan::Clear() {
    commands_.clear();
    pieces_.clear();
}

const std::vector<UiDrawPlan::Piece>& UiDrawPlan::Plan() {
    pieces_.clear();
    PixelRect parts[kMaxPieces];
    for (int i = 0; i < static_cast<int>(commands_.size()); ++i) {
        const int count = VisibleParts(i, parts);
        for (int k = 0; k < count; ++k) AddPieces(i, parts[k]);
    }
    return pieces_;
}

// The parts of a command's region that no later command covers. Only covers that hide a good
// share of the region cut it: slivers would cost more draw calls than the pixels they save.
int UiDrawPlan::VisibleParts(int index, PixelRect parts[kMaxPieces]) const {
    const PixelRect& region = commands_[index].region;
    if (region.Empty()) return 0;
    int count = 1;
    parts[0] = region;
    for (int j = static_cast<int>(commands_.size()) - 1; j > index && count > 0; --j) {
        const PixelRect& cover = commands_[j].cover;
        const long hidden = cover.Intersect(region).Area();
        if (hidden == 0 || (hidden * 8 < region.Area() && !cover.Contains(region))) continue;
        PixelRect cut[kMaxPieces];
        int cutCount = 0;
        bool fits = true;
        for (int k = 0; k < count && fits; ++k) {
            PixelRect bands[4];
            const int n = parts[k].Subtract(cover, bands);
            fits = cutCount + n <= kMaxPieces;
            for (int b = 0; b < n && fits; ++b) cut[cutCount++] = bands[b];
        }
        if (!fits) continue;  // this cover would cut too finely: draw under it
        count = cutCount;
        for (int k = 0; k < count; ++k) parts[k] = cut[k];
    }
    return count;
}

// One visible part: its opaque share unblended, the rest as the command asks.
void UiDrawPlan::AddPieces(int index, const PixelRect& part) {
    const Command& command = commands_[index];
    const PixelRect inner = part.Intersect(command.cover);
    if (!command.blend || inner.Empty()) {
        pieces_.push_back({index, part, command.blend});
        return;
    }
    pieces_.push_back({index, inner, false});
    PixelRect rim[4];
    const int n = part.Subtract(command.cover, rim);
    for (int k = 0; k < n; ++k) pieces_.push_back({index, rim[k], true});
}

}  // namespace engine
