/*
 * Draws one picture sheet per level mode. For every planned level found in the catalogue, a
 * separate engine is started in that level and rendered twice, at full size and as a thumbnail.
 * The thumbnail then becomes a sprite in a second kind of scene, which holds only the grid and is
 * itself rendered to a PNG. A level that fails costs only its own cell and the exit status, while
 * a sheet that cannot be saved ends the run.
 */
#include "app/workbench/contact_sheet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include <filesystem>
#include <ostream>
#include <system_error>

#include "app/temp_folder.h"
#include "app/workbench/catalogue_file.h"
#include "app/workbench/level_run.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/platform_setup.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_build.h"

namespace tw::app {

namespace {

namespace fs = std::filesystem;

// The content guide's paper and ink; an empty cell is a shade of the paper.
constexpr Color kPaper{0xfd / 255.0f, 0xf6 / 255.0f, 0xe3 / 255.0f, 1};
constexpr Color kInk{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1};
constexpr Color kEmptyCell{0xe4 / 255.0f, 0xdc / 255.0f, 0xc8 / 255.0f, 1};
constexpr int kFullWidth = 1080, kFullHeight = 1920;

/// One level's pictures, made in a game of its own on a store of its own.
struct LevelShot {
  // Stays false on every early return; the thumb path is filled in only after both pictures were
  // written.
  bool shown = false;
  fs::path thumb;
};

LevelShot ShootLevel(const LevelAddress& level, const Options& options, const fs::path& full, const fs::path& thumb) {
  LevelShot shot;
  // Declared before the engine, so it is destroyed after it and the store outlives the game that
  // uses it.
  LevelRun run{level, std::make_unique<TempFolder>(fs::path(), "tw-sheet"), {}};
  // StartInLevel reads dataDir and never the store, so the folder's path has to be copied here.
  run.dataDir = run.store->path().string();
  Engine engine;
  ConnectSubsystems(engine);
  Options quiet = options;
  // Besides being pointless for a single picture, a watch would make StartInLevel refuse any mode
  // without a game mode, such as dogrescue.
  quiet.watch = false;
  const std::string scene = StartInLevel(engine, run, quiet, /*headless=*/true);
  // The order matters: an empty scene name means StartInLevel has already refused, and frames can
  // only bring the level up once its scene is loaded.
  if (scene.empty() || !engine.LoadScene(scene) || !RunUntilLevelShown(engine)) return shot;
  // Width and height fall back separately, so giving only a width of 540 yields 540 x 1920.
  const int w = options.width > 0 ? options.width : kFullWidth;
  const int h = options.height > 0 ? options.height : kFullHeight;
  std::string error;
  // The thumbnail is a second render of the same moment, not a scaled copy, and keeps its fixed
  // size whatever the options say. If only this second render fails, the full picture stays on
  // disk but the level still counts as not shown.
  if (!RenderSceneToPng(engine, w, h, full.string(), &error) ||
      !RenderSceneToPng(engine, SheetLayout::kThumbWidth, SheetLayout::kThumbHeight, thumb.string(), &error)) {
    log::Error("{}: {}", level.text(), error);
    return shot;
  }
  shot.shown = true;
  shot.thumb = thumb;
  return shot;
}

/// Lays the sheet out in canvas units equal to its pixels.
class SheetScene {
 public:
  explicit SheetScene(const SheetLayout& layout) : layout_(layout) {
    ConnectSubsystems(engine_);
    GameObject* eye = engine_.CreateObject("Camera");
    eye->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(kPaper);
    GameObject* root = engine_.CreateObject("Sheet", nullptr, true);
    auto* canvas = root->AddComponent<Canvas>();
    // Save renders at this same size, which is what makes one canvas unit one pixel. For 40 cells
    // that is 1888 x 2368: five rows of 432 and four gaps of 16, plus the title and margins.
    canvas->SetReferenceResolution({static_cast<float>(layout.width()), static_cast<float>(layout.height())});
    canvas->SetWorldCamera(camera);
    canvas_ = root;
  }

  void Title(const std::string& text) {
    Label(text, {static_cast<float>(layout_.width()) / 2, SheetLayout::kMargin + SheetLayout::kTitleHeight / 2.0f},
          {static_cast<float>(layout_.width()), SheetLayout::kTitleHeight}, 56);
  }

  // Cells count from 0, left to right and then down. Without a picture the cell is filled with the
  // plain colour, and a note, if any, is centred on it.
  void Cell(int i, const std::string& label, const std::shared_ptr<Sprite>& picture, const std::string& note) {
    const Vec2 size{SheetLayout::kThumbWidth, SheetLayout::kThumbHeight};
    // Cell 9 is column 1, row 1: its top left is (256, 568), so its centre is (364, 760).
    const Vec2 centre{layout_.cellX(i) + size.x / 2, layout_.cellY(i) + size.y / 2};
    // Anchored to the canvas's top left corner, where y grows upwards, so a distance down the
    // sheet has to be negated.
    GameObject* cell = PlaceRect(engine_, canvas_, "Cell", {0, 1}, {centre.x, -centre.y}, size);
    auto* image = cell->AddComponent<Image>();
    image->SetRaycastTarget(false);
    if (picture) image->SetSprite(picture);
    else image->SetColor(kEmptyCell);
    if (!note.empty()) Label(note, centre, size, 30);
    Label(label, {centre.x, layout_.cellY(i) + size.y + SheetLayout::kLabelHeight / 2.0f},
          {size.x, SheetLayout::kLabelHeight}, 32);
  }

  bool Save(const fs::path& file, std::string& error) {
    // Runs one frame over the finished grid before the picture is taken, so Title and Cell calls
    // belong before Save.
    engine_.Frame(1.0f / 60.0f);
    return RenderSceneToPng(engine_, layout_.width(), layout_.height(), file.string(), &error);
  }

 private:
  // `centre` in pixels from the sheet's top left.
  void Label(const std::string& text, Vec2 centre, Vec2 size, int fontSize) {
    Text* t = PlaceLabel(engine_, canvas_, "Label", text, {0, 1}, {centre.x, -centre.y}, size, fontSize, kInk);
    t->SetWrap(true);
  }

  SheetLayout layout_;
  Engine engine_;
  GameObject* canvas_ = nullptr;
};

}  // namespace

int RunContactSheet(const Options& options, std::ostream& out) {
  const fs::path dir = options.contactSheet;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "trickywits: cannot create '%s': %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  std::optional<CatalogueFile> catalogue;
  try {
    TemplateLibrary library(ContentRoot());
    // Read once, before any level starts, so a broken catalogue stops the run before a picture is
    // drawn.
    catalogue = ReadCatalogue(library);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "trickywits: %s\n", e.what());
    return 1;
  }
  // Lives until the function returns, so the thumbnails stay on disk while the sheets that load
  // them are drawn and saved.
  const TempFolder thumbs(fs::path(), "tw-thumbs");
  int status = 0;
  for (const LevelMode& mode : LevelModes()) {
    // Must be in ascending order, because the loop below looks numbers up by binary search.
    const std::vector<int> made = catalogue->Levels(mode);
    const SheetLayout layout{mode.plannedLevels};
    SheetScene sheet(layout);
    sheet.Title(fmt::format("{}: {} of {} levels{}", mode.name, made.size(), mode.plannedLevels,
                            options.lang.empty() ? "" : " (" + options.lang + ")"));
    // A mode with no levels yet gets its sheet of empty cells but no folder of its own.
    if (!made.empty()) fs::create_directories(dir / std::string(mode.name), ec);
    for (int n = 1; n <= mode.plannedLevels; ++n) {
      const std::string label = fmt::format("{} {}", mode.name, n);
      // Planned but not made: the cell keeps its label and gets no note, which tells it apart from
      // a level that failed.
      if (!std::binary_search(made.begin(), made.end(), n)) {
        sheet.Cell(n - 1, label, nullptr, "");
        continue;
      }
      // Points into the static list of modes, so the address stays valid for as long as it is
      // used.
      const LevelAddress level{&mode, n};
      const LevelShot shot = ShootLevel(level, options, dir / std::string(mode.name) / fmt::format("{}.png", n),
                                        thumbs.path() / fmt::format("{}_{}.png", mode.name, n));
      if (!shot.shown) {
        std::fprintf(stderr, "trickywits: %s could not be shown\n", level.text().c_str());
        // Remembered rather than returned, so the remaining levels and modes are still drawn.
        status = 1;
      }
      sheet.Cell(n - 1, label, shot.shown ? Sprite::Load(shot.thumb.string()) : nullptr,
                 shot.shown ? "" : "could not be shown");
    }
    const fs::path file = dir / fmt::format("{}.png", mode.name);
    std::string error;
    if (!sheet.Save(file, error)) {
      std::fprintf(stderr, "trickywits: %s\n", error.c_str());
      // Leaves at once: later modes get no sheet, though those already saved remain.
      return 1;
    }
    out << fmt::format("{}: {} of {} levels -> {}\n", mode.name, made.size(), mode.plannedLevels, file.string());
  }
  return status;
}

}  // namespace tw::app
