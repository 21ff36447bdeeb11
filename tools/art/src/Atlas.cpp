/*
 * Packs many pictures into one canvas and writes the text that tells the game where each one lies.
 * Placing a picture returns its rectangle, which the caller hands on to the sprite script. Errors
 * are remembered, not thrown: a picture that does not fit or a bad sprite name makes the later
 * save return false, so callers need check only there.
 */
#include "Atlas.h"

#include "Files.h"

#include <algorithm>
#include <cstdio>
#include <future>
#include <utility>

namespace art {

std::string toGamePath(const std::string& file)
{
    std::string p = file;
    std::replace(p.begin(), p.end(), '/', '\\');
    return p;
}

Atlas::Atlas(std::string file, int width, int height, int gutter)
    : file_(std::move(file)), canvas_(width, height), gutter_(gutter), skyline_{{0, 0, width}}
{
}

Rect Atlas::place(const Canvas& picture, bool clearBelow)
{
    // The gutter is added on the right and below. It may hang over the canvas edge: with width 128
    // and gutter 2, a picture 128 wide needs 130 and is still accepted.
    const int w = picture.width() + gutter_, h = picture.height() * (clearBelow ? 2 : 1) + gutter_;
    int bestY = 1 << 30, bestX = 0;
    size_t bestI = skyline_.size();
    for (size_t i = 0; i < skyline_.size(); ++i) {
        const int x = skyline_[i].x;
        // Segments are sorted by x, so those further right cannot fit either.
        if (x + w > canvas_.width() + gutter_)
            break;
        int y = 0;
        for (size_t j = i; j < skyline_.size() && skyline_[j].x < x + w; ++j)
            y = std::max(y, skyline_[j].y);
        // The picture rests on the highest segment beneath it. The lowest such spot wins, and the
        // strict comparison keeps the leftmost on a tie.
        if (y + h <= canvas_.height() + gutter_ && y < bestY) {
            bestY = y;
            bestX = x;
            bestI = i;
        }
    }
    if (bestI == skyline_.size()) {
        if (!quiet_)
            std::fprintf(stderr, "art: %s is full (%dx%d does not fit)\n", file_.c_str(), picture.width(), picture.height());
        ok_ = false;
        return {0, 0, picture.width(), picture.height()};
    }
    // Raise the skyline over [bestX, bestX + w).
    std::vector<Segment> next;
    // Cuts the covered span out of the old segments. With one segment {0, 0, 128}, a block 34 wide
    // and 22 high at x = 0 leaves {34, 0, 94} and adds {0, 22, 34}.
    for (const Segment& s : skyline_) {
        const int s1 = s.x + s.w;
        if (s1 <= bestX || s.x >= bestX + w) {
            next.push_back(s);
            continue;
        }
        if (s.x < bestX)
            next.push_back({s.x, s.y, bestX - s.x});
        if (s1 > bestX + w)
            next.push_back({bestX + w, s.y, s1 - bestX - w});
    }
    next.push_back({bestX, bestY + h, w});
    std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
    skyline_ = std::move(next);
    // The gutter and the clear area below stay part of the content.
    usedW_ = std::max(usedW_, bestX + w);
    usedH_ = std::max(usedH_, bestY + h);
    return put(picture, bestX, bestY);
}

// Leaves the skyline as it is, so place() knows nothing of a picture drawn here.
Rect Atlas::put(const Canvas& picture, int x, int y)
{
    canvas_.draw(picture, x, y);
    usedW_ = std::max(usedW_, x + picture.width());
    usedH_ = std::max(usedH_, y + picture.height());
    return {x, y, picture.width(), picture.height()};
}

std::string Atlas::gamePath() const { return toGamePath(file_); }

bool Atlas::save(const std::string& runDir) const
{
    if (!ok_)
        return false;
    if (!fit_)
        return canvas_.savePng(runDir + "/" + file_);
    // Rounds up to a multiple of four, so 101 becomes 104, but never beyond the canvas, which the
    // overhanging gutter could otherwise exceed.
    const auto fit = [](int used, int size) { return std::min(size, (used + 3) / 4 * 4); };
    Canvas content(fit(usedW_, canvas_.width()), fit(usedH_, canvas_.height()));
    content.draw(canvas_, 0, 0);
    return content.savePng(runDir + "/" + file_);
}

bool saveAll(const std::string& runDir, const std::vector<const Atlas*>& atlases)
{
    std::vector<std::future<bool>> jobs;
    for (const Atlas* a : atlases)
        jobs.push_back(std::async(std::launch::async, [a, &runDir] { return a->save(runDir); }));
    bool ok = true;
    // get() comes first so that each job is waited for even after a failure.
    for (auto& j : jobs)
        ok = j.get() && ok;
    return ok;
}

void SpriteScript::add(const std::string& name, const std::string& gamePath, const Rect& r, float posX, float posY)
{
    // These characters would break the section and key syntax of the script.
    const bool clean = name.find_first_of("[]=\n") == std::string::npos &&
                       gamePath.find_first_of("[]=\n") == std::string::npos;
    if (!clean || std::find(names_.begin(), names_.end(), name) != names_.end()) {
        std::fprintf(stderr, "art: bad or repeated sprite name \"%s\"\n", name.c_str());
        ok_ = false;
    }
    names_.push_back(name);
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%s[%s]\nTexture filename=%s\nTexture x=%d\nTexture y=%d\nTexture width=%d\nTexture height=%d\n"
                  "Position x=%.2f\nPosition y=%.2f\n",
                  count_ ? "\n" : "", name.c_str(), gamePath.c_str(), r.x, r.y, r.w, r.h, posX, posY);
    text_ += buf;
    ++count_;
}

bool SpriteScript::save(const std::string& runDir, const std::string& file) const
{
    return ok_ && writeText(runDir + "/" + file, text_);
}

} // namespace art
