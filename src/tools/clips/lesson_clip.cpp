/*
 * Draws the frames of the letter and word clips, mixes their sound and hands both to the encoder.
 * The constructors of LetterClip and WordClip prepare what stays the same throughout, the
 * background and the rendered text. Frame(t) then copies the background and paints the state at
 * second t from the plan's times alone, so a frame does not depend on the one before it. MixSound
 * lays the narration out on a clock that also counts in seconds, and EncodeLessonClip serves
 * frames by index and sound by sample.
 */
#include "tools/clips/lesson_clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "desktop/media/clip_encoder.h"

namespace clips {

namespace {

const Rgb kInk{45, 45, 95};
const Rgb kWhite{255, 255, 255};
const Rgb kGuide{222, 224, 234};
const Rgb kLineBlue{150, 190, 235};
const Rgb kBaseline{240, 120, 130};
const Rgb kBadge{255, 140, 40};

// The writing board: units of the letter lessons to pixels.
constexpr double kUnit = 1.9;
// The pixel row of lesson height 0. With kUnit, a lesson's baseline at 100 falls at 48 + 190 =
// 238.
constexpr double kTopLine = 48;
// Where each letter is centred across the board, indexed by form: 0 is the capital, 1 the small
// letter.
constexpr double kFormCentres[2] = {122, 318};
constexpr double kInkWidth = 17;

// Springs up past its size and settles (0 before `from`).
double Pop(double t, double from, double seconds = 0.5) {
    if (t <= from) return 0;
    const double u = std::min(1.0, (t - from) / seconds);
    const double c = 1.7;
    // At u = 0 this is 1 - 2.7 + 1.7 = 0 and at u = 1 it is exactly 1. In between it peaks at
    // about 1.10 near u = 0.58, which is the overshoot.
    return 1 + (c + 1) * std::pow(u - 1, 3) + c * std::pow(u - 1, 2);
}

// A wave of 1.5 beats a second inside a half-sine envelope, which is 0 at both ends so the motion
// starts and stops without a jump. The result swings between -1 and 1. `to` must be later than
// `from`, as their difference is a divisor.
double Pulse(double t, double from, double to) {
    if (t < from || t > to) return 0;
    return std::sin((t - from) * 2 * std::numbers::pi * 1.5) *
           std::sin(std::numbers::pi * (t - from) / (to - from));
}

// The first `share` of a path (0..1 of its length), and its end point.
std::vector<Point> PathPart(const std::vector<Point>& path, double share) {
    double total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    // `left` is the length still to be walked. For (0,0), (10,0), (10,10) and a share of 0.75 it
    // starts at 15; the first step takes 10, and the remaining 5 is half of the second step, so
    // the part ends at (10,5).
    double left = total * std::clamp(share, 0.0, 1.0);
    // The first point is put in unconditionally, so the result is never empty and a share of 0
    // gives that point alone. The path itself must not be empty.
    std::vector<Point> part{path.front()};
    for (std::size_t i = 1; i < path.size() && left > 0; ++i) {
        const double step = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // A step of length 0 between repeated points is taken whole here, so the division below
        // does not meet a zero.
        if (step <= left) {
            part.push_back(path[i]);
            left -= step;
            continue;
        }
        const double t = left / step;
        part.push_back({path[i - 1].x + (path[i].x - path[i - 1].x) * t,
                        path[i - 1].y + (path[i].y - path[i - 1].y) * t});
        break;
    }
    return part;
}

// Draws two barbs backwards from the tip, each 0.55 radians (about 32 degrees) off the line back
// to `from`. Only the direction of `from` matters, not its distance.
void Arrowhead(Canvas& canvas, Point tip, Point from, double size, Rgb colour) {
    const double angle = std::atan2(tip.y - from.y, tip.x - from.x);
    for (const double side : {-0.55, 0.55}) {
        const double a = angle + std::numbers::pi + side;
        canvas.Polyline({tip, {tip.x + size * std::cos(a), tip.y + size * std::sin(a)}}, 4, colour);
    }
}

// A pencil whose tip is at `tip`, leaning to the right.
void Pencil(Canvas& canvas, Point tip) {
    // Drawn from the far end towards the tip, so each piece covers the round cap of the one before
    // and the ink point ends up on top.
    const Point wood{tip.x + 12, tip.y - 18};
    const Point end{tip.x + 40, tip.y - 60};
    canvas.Polyline({wood, end}, 13, {250, 200, 60});
    canvas.Polyline({{end.x - 2, end.y + 3}, {end.x + 4, end.y - 6}}, 13, {240, 130, 150});
    canvas.Polyline({tip, wood}, 7, {230, 190, 140});
    canvas.Disc(tip, 4.5, kInk);
}

// The bytes of the word's first character in UTF-8, so "Éléphant" highlights its "É".
std::size_t FirstCharacterBytes(const std::string& word) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting runs until a byte that is not
    // one. "É" is two bytes and gives 2. The count starts at 1, so the word must not be empty.
    std::size_t bytes = 1;
    while (bytes < word.size() && (static_cast<unsigned char>(word[bytes]) & 0xC0) == 0x80) ++bytes;
    return bytes;
}

void WritingLines(Canvas& canvas) {
    // The lesson heights 45, 100 and 135 go through the same scale and offset as in OnBoard. If
    // the two differed, the letters would no longer sit on their lines.
    const double mid = kTopLine + 45 * kUnit, base = kTopLine + 100 * kUnit,
                 descender = kTopLine + 135 * kUnit;
    canvas.Polyline({{30, kTopLine}, {410, kTopLine}}, 2, kLineBlue);
    for (double x = 30; x < 410; x += 18) canvas.Polyline({{x, mid}, {x + 9, mid}}, 2, kLineBlue);
    canvas.Polyline({{30, base}, {410, base}}, 3, kBaseline);
    canvas.Polyline({{30, descender}, {410, descender}}, 1.5, kLineBlue, 0.6);
}

}  // namespace

LetterClip::LetterClip(const LetterLesson& lesson, LetterTimeline plan, desktop::Picture picture,
                       ClipLook look)
    : lesson_(lesson), plan_(std::move(plan)), picture_(std::move(picture)), look_(std::move(look)) {
    // Splitting by bytes of the first character, not at byte 1, keeps both halves valid UTF-8 for
    // RenderText.
    const std::size_t first = FirstCharacterBytes(lesson_.word);
    firstGlyph_ = RenderText(look_.fontPath, lesson_.word.substr(0, first), 58);
    // A one-letter word has nothing after its first letter.
    restGlyphs_ = lesson_.word.size() > first ? RenderText(look_.fontPath, lesson_.word.substr(first), 58)
                                              : desktop::Picture{};
    // Number n is stored at index n - 1, which is also the index of the stroke it labels.
    for (int n = 1; n <= 9; ++n) numbers_.push_back(RenderText(look_.fontPath, std::to_string(n), 17));
    Canvas board(look_.width, look_.height);
    board.Gradient(FromHue(look_.hue, 0.18, 1.0), FromHue(look_.hue + 25, 0.35, 0.97));
    board.Card(16, 16, 408, 328, 18, kWhite);
    WritingLines(board);
    board_ = board.picture();
}

// Moves a lesson point to canvas pixels and centres the letter by its own extent, so narrow and
// wide letters both sit in the middle of their half. For a capital from x 0 to 70, the point (35,
// 100) lands at (122, 238).
Point LetterClip::OnBoard(int form, Point p) const {
    const LetterForm& shape = form == 0 ? lesson_.capital : lesson_.small;
    const double centre = (shape.left + shape.right) / 2;
    return {kFormCentres[form] + (p.x - centre) * kUnit, kTopLine + p.y * kUnit};
}

void LetterClip::DrawForm(Canvas& canvas, int form, double t) const {
    const LetterForm& shape = form == 0 ? lesson_.capital : lesson_.small;
    // The small letter follows the capital by 0.15 seconds.
    const double appear = Pop(t, plan_.lettersIn + form * 0.15, 0.45);
    if (appear <= 0) return;
    // The letters beat with their name and with their sound.
    const double beat = 1 + 0.06 * (Pulse(t, plan_.cues[0].start, plan_.cues[0].end()) +
                                    Pulse(t, plan_.soundStart, plan_.soundEnd));
    // The letter grows and beats around this point, halfway down its body: 50 between 0 and 100
    // for a capital, 72.5 between 45 and 100 for a small letter. Without it the letter would slide
    // across the board as it scales.
    const Point middle = OnBoard(form, {(shape.left + shape.right) / 2, form == 0 ? 50.0 : 72.5});
    const auto place = [&](Point p) {
        const Point at = OnBoard(form, p);
        const double s = appear * beat;
        return Point{middle.x + (at.x - middle.x) * s, middle.y + (at.y - middle.y) * s};
    };
    const Rgb ink = FromHue(look_.hue, 0.75, 0.85);
    const bool sounding = t >= plan_.soundStart && t <= plan_.soundEnd + 0.3;
    for (std::size_t i = 0; i < shape.strokes.size(); ++i) {
        const Stroke& stroke = shape.strokes[i];
        std::vector<Point> path;
        for (const auto& p : stroke.path) path.push_back(place(p));
        // Times are matched by form and stroke index, not by position in the plan. A stroke
        // without a time counts as finished and appears fully inked with its letter.
        const auto timing = std::find_if(
            plan_.strokes.begin(), plan_.strokes.end(),
            [&](const StrokeTime& s) { return s.form == form && s.index == static_cast<int>(i); });
        const double done = timing == plan_.strokes.end() ? 1 : Progress(t, timing->start, timing->end);
        // The pale track of the whole stroke goes down first and is 7 pixels wider than the ink,
        // so a rim of 3.5 shows on either side once it is written.
        canvas.Polyline(path, kInkWidth + 7, kGuide);
        if (done <= 0) continue;
        // A dot has no length to take a share of, so it is drawn whole and swells from 0.6 of the
        // ink's width to all of it.
        const auto part = stroke.dot ? path : PathPart(path, done);
        canvas.Polyline(part, kInkWidth * (stroke.dot ? 0.6 + 0.4 * done : 1),
                        sounding ? FromHue(look_.hue + 30, 0.85, 0.95) : ink);
        if (done < 1) Pencil(canvas, part.back());
    }
}

// Numbered arrows along the start of each stroke of the letter being written, until it is written.
void LetterClip::DrawGuides(Canvas& canvas, int form, double t) const {
    const LetterForm& shape = form == 0 ? lesson_.capital : lesson_.small;
    // The first entry for this form in the plan's order is taken as its earliest stroke. A form
    // with no timed strokes gets no guides.
    const auto first = std::find_if(plan_.strokes.begin(), plan_.strokes.end(),
                                    [&](const StrokeTime& s) { return s.form == form; });
    if (first == plan_.strokes.end()) return;
    const double showFrom = form == 0 ? first->start - 0.6 : first->start - 0.45;
    if (t < showFrom) return;
    for (const auto& timing : plan_.strokes) {
        // Each guide goes when its own stroke ends, while those of later strokes stay in view.
        if (timing.form != form || t > timing.end) continue;
        const Stroke& stroke = shape.strokes[static_cast<std::size_t>(timing.index)];
        std::vector<Point> path;
        for (const auto& p : stroke.path) path.push_back(OnBoard(form, p));
        const double fade = std::min(1.0, (t - showFrom) / 0.3);
        if (!stroke.dot) {
            // The arrow covers 34 lesson units but no more than 45 percent of the stroke: a stroke
            // of 100 units gets 34, one of 40 gets 18. The inner max keeps a very short stroke
            // from blowing up the quotient.
            const double share = std::min(0.45, 34 * kUnit / std::max(1.0, stroke.Length() * kUnit));
            const auto arrow = PathPart(path, share);
            // The head takes its direction from the last two points, so a part with fewer than two
            // gets no arrow.
            if (arrow.size() >= 2) {
                canvas.Polyline(arrow, 4, kBadge, fade);
                Arrowhead(canvas, arrow.back(), arrow[arrow.size() - 2], 11, kBadge);
            }
        }
        canvas.Disc(path.front(), 12.5, kBadge, fade);
        const auto& number = numbers_[static_cast<std::size_t>(std::min(timing.index, 8))];
        canvas.Tint(number, {path.front().x - number.width / 2.0, path.front().y - number.height / 2.0}, 1,
                    kWhite, fade);
    }
}

void LetterClip::DrawWord(Canvas& canvas, double t) const {
    const double pop = Pop(t, plan_.pictureIn);
    if (pop <= 0) return;
    const Point centre{532, 128};
    // At full size the card is 208 pixels wide around a picture of 192, leaving a margin of 8.
    canvas.Card(centre.x - 104 * pop, centre.y - 104 * pop, 208 * pop, 208 * pop, 20 * pop, kWhite);
    // Dividing by the picture's width makes it 192 pixels across whatever its resolution; the
    // height follows in proportion.
    canvas.Draw(picture_, centre, pop * 192.0 / picture_.width);
    const double fade = Progress(t, plan_.pictureIn + 0.2, plan_.pictureIn + 0.6);
    if (fade <= 0) return;
    const double width = firstGlyph_.width + restGlyphs_.width;
    // Only words wider than 200 pixels are shrunk: a width of 250 gives 0.8. Both halves use the
    // same scale, so they still meet.
    const double scale = std::min(1.0, 200 / width);
    const Point at{centre.x - width * scale / 2, 246};
    // Dark enough to stand out from the paler glow behind it, whatever the clip's colour.
    const Rgb highlight = FromHue(look_.hue, 0.85, 0.7);
    // The negative half of the pulse is cut off, so the glow moves between 0.35 and 0.6 and never
    // drops below its resting level. This reads cues[1] and DrawForm reads cues[0], so the plan
    // must hold at least two cues.
    const double glow = 0.35 + 0.25 * std::max(0.0, Pulse(t, plan_.cues[1].start, plan_.cues[1].end()));
    canvas.Disc({at.x + firstGlyph_.width * scale / 2, at.y + firstGlyph_.height * scale * 0.55}, 34 * scale,
                highlight, fade * glow);
    canvas.Tint(firstGlyph_, at, scale, highlight, fade);
    canvas.Tint(restGlyphs_, {at.x + firstGlyph_.width * scale, at.y}, scale, kInk, fade);
}

// Guides are drawn after both letters, so the ink of neither can cover an arrow or a number.
desktop::Picture LetterClip::Frame(double t) const {
    Canvas canvas(board_);
    for (int form = 0; form < 2; ++form) DrawForm(canvas, form, t);
    for (int form = 0; form < 2; ++form) DrawGuides(canvas, form, t);
    DrawWord(canvas, t);
    return canvas.picture();
}

WordClip::WordClip(const WordLesson& lesson, WordTimeline plan, desktop::Picture picture, ClipLook look)
    : lesson_(lesson), plan_(std::move(plan)), picture_(std::move(picture)), look_(std::move(look)) {
    // Glyphs are kept in the order of the parts, so one index serves glyphs_, lesson_.parts and
    // plan_.parts in Frame; the plan must have a time for each part.
    for (const auto& part : lesson_.parts) glyphs_.push_back(RenderText(look_.fontPath, part.letters, 96));
    Canvas backdrop(look_.width, look_.height);
    backdrop.Gradient(FromHue(look_.hue, 0.2, 1.0), FromHue(look_.hue + 30, 0.38, 0.96));
    backdrop_ = backdrop.picture();
}

desktop::Picture WordClip::Frame(double t) const {
    Canvas canvas(backdrop_);
    // The parts close up as the word is blended.
    const double together = Progress(t, plan_.blendStart, plan_.blendStart + 0.5);
    // The gap closes from 36 to 2 pixels before scaling. Total width, scale and left edge are
    // worked out again from it in each frame, which keeps the word centred as it closes up.
    const double gap = 34 * (1 - together) + 2;
    double total = 0;
    for (const auto& glyph : glyphs_) total += glyph.width;
    // Needs at least one glyph, as size() - 1 would wrap round on an empty list. ReadLessons gives
    // each word at least one part.
    total += gap * static_cast<double>(glyphs_.size() - 1);
    const double scale = std::min(1.0, 560 / total);
    double x = look_.width / 2.0 - total * scale / 2;
    const double top = 196;
    const double sweepStart = plan_.blendStart + 0.4;
    // The sweep lasts at least 0.8 seconds, even when the blended word is said faster than that.
    const double sweepEnd = std::max(sweepStart + 0.8, plan_.blendEnd - 0.2);
    const double sweep = Progress(t, sweepStart, sweepEnd);
    const Rgb highlight = FromHue(look_.hue, 0.8, 0.88);
    for (std::size_t i = 0; i < glyphs_.size(); ++i) {
        const auto& glyph = glyphs_[i];
        const PartTime& part = plan_.parts[i];
        const double appear = Pop(t, part.start, 0.4);
        const double width = glyph.width * scale;
        if (appear > 0) {
            const bool sounding = t >= part.start && t < part.end && t < plan_.blendStart;
            const double centreX = x + width / 2;
            // A part lights up once the sweep passes its centre and stays lit until the sweep
            // ends, when all return to ink.
            const bool swept = sweep > 0 && sweep < 1 &&
                               (centreX - (look_.width / 2.0 - total * scale / 2)) / (total * scale) <= sweep;
            const double grow = (sounding ? 1.12 : 1.0) * appear;
            const Rgb colour = sounding || swept ? highlight : kInk;
            // Growth is anchored 58 pixels below `top`, so a part swells around its body and not
            // from its upper edge. While sounding it also rises by 8: at full size, 196 + 58 - 58
            // * 1.12 - 8 puts its top at about 181.
            canvas.Tint(glyph, {centreX - width * grow / 2, top + 58 - 58 * grow - (sounding ? 8 : 0)},
                        scale * grow, colour);
            // Sound buttons: a dot under a letter that makes one sound, a bar under letters that
            // make one together; lit while it is said. A silent letter has none.
            const double y = top + glyph.height * scale + 14;
            const Rgb button = sounding ? highlight : Rgb{190, 190, 205};
            const bool sounded = !lesson_.parts[i].sound.empty();
            if (sounded && lesson_.parts[i].letters.size() == 1)
                canvas.Disc({centreX, y}, 9 * appear, button);
            if (sounded && lesson_.parts[i].letters.size() > 1)
                canvas.Polyline({{x + 10, y}, {x + width - 10, y}}, 11 * appear, button);
        }
        // Advances by the width without the growth, so a part that swells does not push its
        // neighbours aside.
        x += width + gap * scale;
    }
    if (sweep > 0 && sweep < 1) {
        const double left = look_.width / 2.0 - total * scale / 2, right = left + total * scale;
        const double y = top + 150;
        const Point tip{left + (right - left) * sweep, y};
        canvas.Polyline({{left, y}, tip}, 7, highlight);
        // The direction is taken from the far left end, not from the sweep's tip, so the head
        // points right even when the line has hardly begun.
        Arrowhead(canvas, {tip.x + 6, y}, {left, y}, 18, highlight);
    }
    // Drawn last, so the springing card lies over whatever the word has put there.
    const double pop = Pop(t, plan_.blendStart);
    if (pop > 0) {
        const Point centre{look_.width / 2.0, 96};
        canvas.Card(centre.x - 86 * pop, centre.y - 86 * pop, 172 * pop, 172 * pop, 18 * pop, kWhite);
        canvas.Draw(picture_, centre, pop * 160.0 / picture_.width);
    }
    return canvas.picture();
}

std::vector<float> MixSound(const std::vector<Cue>& cues, const std::map<std::string, speech::Sound>& speech,
                            double length, double chimeAt, int rate) {
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(length * rate)), 0);
    for (const auto& cue : cues) {
        const auto found = speech.find(cue.phrase);
        if (found == speech.end())
            throw std::runtime_error("no narration for the phrase \"" + cue.phrase + "\"");
        // Brought to the clip's rate first, so that one index step means the same time in the
        // narration and in the mix.
        const auto said = speech::Resampled(found->second, rate);
        const auto from = static_cast<std::size_t>(std::lround(cue.start * rate));
        // Samples are added, so overlapping cues sound together, and speech that runs past the
        // clip's end is cut off. The cue's start must not be negative, since it becomes an
        // unsigned index.
        for (std::size_t i = 0; i < said.samples.size() && from + i < mix.size(); ++i)
            mix[from + i] += said.samples[i];
    }
    // Two soft bell notes as the picture springs up.
    const auto chime = static_cast<std::size_t>(std::lround(chimeAt * rate));
    // A negative chimeAt means no chime. Otherwise it lasts one second at most and stops at the
    // clip's end.
    for (std::size_t i = 0; chimeAt >= 0 && i < static_cast<std::size_t>(rate) && chime + i < mix.size();
         ++i) {
        const double s = static_cast<double>(i) / rate;
        double v = 0.09 * std::exp(-s * 5) * std::sin(2 * std::numbers::pi * 880 * s);
        if (s > 0.12)
            v += 0.09 * std::exp(-(s - 0.12) * 5) * std::sin(2 * std::numbers::pi * 1318.5 * (s - 0.12));
        // The first 5 milliseconds ramp up from 0 to soften the attack.
        mix[chime + i] += static_cast<float>(v * std::min(1.0, s / 0.005));
    }
    // Clamping waits until everything is added, so a loud moment is limited once, on the final
    // sum.
    for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
    return mix;
}

void EncodeLessonClip(const std::string& path, const ClipLook& look, double length,
                      const std::function<desktop::Picture(double)>& frame, const std::vector<float>& sound) {
    desktop::ClipFormat format;
    format.width = look.width;
    format.height = look.height;
    format.fps = look.fps;
    format.quality = 5;
    format.audioBitRate = 64000;
    format.kind = "teaching clip";
    // The length is rounded to whole frames: 4.5 seconds at 25 frames a second is 112.5 and
    // becomes 113. The exact length is passed to the encoder as well.
    const int frames = static_cast<int>(std::lround(length * look.fps));
    desktop::EncodeClip(
        path, format, frames, length,
        [&](int index, AVFrame& picture) {
            desktop::PictureToYuv(frame(static_cast<double>(index) / look.fps), picture);
        },
        [&](std::int64_t sample) {
            // Positions outside the mix read as silence, so the sound may be shorter than the
            // picture.
            return sample >= 0 && static_cast<std::size_t>(sample) < sound.size()
                       ? sound[static_cast<std::size_t>(sample)]
                       : 0.0f;
        });
}

}  // namespace clips
