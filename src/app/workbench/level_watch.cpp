#include "app/workbench/level_watch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "app/workbench/catalogue_file.h"
#include "app/workbench/error_overlay.h"
#include "app/workbench/level_sources.h"
#include "game_core/data_manager.h"
#include "game_core/level_item.h"
#include "game_core/level_manager.h"
#include "localisation/localisation_system.h"
#include "platform/content/content_error.h"
#include "platform/content/content_path.h"
#include "platform/content/template_library.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/os/file_watcher.h"
#include "platform/render/sprite.h"
#include "platform/render/svg_check.h"
#include "screens/popup_manager.h"
#include "screens/popup_result.h"
#include "screens/screen_game.h"
#include "screens/screen_manager.h"

namespace tw::app {

namespace {

namespace fs = std::filesystem;

fs::path OnDisk(const fs::path& root, const std::string& contentPath) {
  std::error_code ec;
  const fs::path file = ResolveContentPath(root, contentPath);
  const fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal();
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsImage(const std::string& contentPath) {
  return contentPath.ends_with(".svg") || contentPath.ends_with(".png");
}

template <class Entry>
Entry* EntryOf(std::vector<Entry>& list, int level) {
  auto it = std::find_if(list.begin(), list.end(), [level](const Entry& e) { return e.level == level; });
  return it == list.end() ? nullptr : &*it;
}

// Puts the fresh catalogue's entry of `level` in place of the live one (or adds it, or drops
// the live one when the fresh list has none), so the tip and the congratulation follow the edit.
template <class Entry>
void TakeEntry(std::vector<Entry>& live, std::vector<Entry>& fresh, int level) {
  Entry* from = EntryOf(fresh, level);
  Entry* to = EntryOf(live, level);
  if (from && to) *to = *from;
  else if (from) live.push_back(*from);
  else if (to) live.erase(live.begin() + (to - live.data()));
}

class LevelWatch final : public EngineSystem {
 public:
  LevelWatch(const LevelAddress& level, LevelWatchOptions options)
      : level_(level),
        mode_(*level.mode->gameMode),
        watcher_(options.watcher ? std::move(options.watcher) : FileWatcher::Create()),
        settle_(options.settleSeconds),
        root_(ContentRoot()) {}

  const LevelWatchState& state() const { return state_; }

  void BeginFrame(Engine& engine) override {
    if (state_.sources.empty()) {
      if (TemplateHandle live = LiveTemplate()) Follow(live);
      return;
    }
    const double now = engine.time().unscaledTime;
    for (const fs::path& file : watcher_->Changed()) {
      auto known = byDisk_.find(file);
      const std::string name = known != byDisk_.end() ? known->second : file.string();
      if (std::find(pending_.begin(), pending_.end(), name) == pending_.end()) pending_.push_back(name);
      lastChange_ = now;
    }
    if (!pending_.empty() && now - lastChange_ >= settle_) {
      // What failed last time is read again with the new edit, so mending one file does not
      // hide that another still does not load.
      std::vector<std::string> changed;
      changed.swap(failed_);
      for (std::string& p : pending_)
        if (std::find(changed.begin(), changed.end(), p) == changed.end()) changed.push_back(std::move(p));
      pending_.clear();
      Rebuild(engine, changed);
    }
  }

 private:
  // The template the level manager plays for the watched level, once it is that level's.
  TemplateHandle LiveTemplate() const {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || !levels->levelItem.get() || !IsWatchedLevel(*levels)) return {};
    return levels->currentLevelPf;
  }
  bool IsWatchedLevel(const LevelManager& levels) const {
    return levels.gameMode == mode_ && levels.currentLevel == level_.number;
  }

  TipsConfig* LiveTips() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->GetDataConfig<TipsConfig>() : nullptr;
  }

  void Follow(const TemplateHandle& level) {
    TipConfigData tip;
    if (TipsConfig* tips = LiveTips())
      if (const TipConfigData* e = EntryOf(TipList(*tips, mode_), level_.number)) tip = *e;
    state_.sources = LevelSources(root_, *level.get(), &tip);
    byDisk_.clear();
    std::vector<fs::path> files;
    for (const std::string& source : state_.sources) {
      try {
        const fs::path disk = OnDisk(root_, source);
        byDisk_[disk] = source;
        files.push_back(disk);
      } catch (const ContentError&) {
        // A path the gatherer found inside the root resolves; nothing else is listed.
      }
    }
    watcher_->Watch(files);
    watched_ = level;
  }

  void Rebuild(Engine& engine, const std::vector<std::string>& changed) {
    std::string what;
    for (const std::string& c : changed) what += (what.empty() ? "" : ", ") + c;
    const auto started = std::chrono::steady_clock::now();
    try {
      Reload(engine, changed);
    } catch (const std::exception& e) {
      state_.error = e.what();
      ++state_.failures;
      WatchErrorOverlay::Of(engine).Show(state_.error);
      log::Error("{} not rebuilt after {} changed: {}", level_.text(), what, state_.error);
      failed_ = changed;
      return;
    }
    ++state_.rebuilds;
    state_.error.clear();
    if (WatchErrorOverlay* overlay = WatchErrorOverlay::Find(engine)) overlay->Hide();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log::Info("{} rebuilt in {} ms: {} changed", level_.text(), ms.count(), what);
    Follow(watched_);
  }

  // Everything is read before anything live changes, so a file that fails leaves the game as
  // it was.
  void Reload(Engine& engine, const std::vector<std::string>& changed) {
    const auto has = [&](auto pred) { return std::any_of(changed.begin(), changed.end(), pred); };
    for (const std::string& c : changed) {
      if (!IsImage(c)) continue;
      const fs::path file = ResolveContentPath(root_, c);
      // The loader only says a picture cannot be read; the one being edited is told exactly.
      std::error_code ec;
      if (c.ends_with(".svg") && fs::is_regular_file(file, ec))
        if (const auto problem = CheckSvg(ReadText(file)))
          throw ContentError({.file = c, .line = problem->line}, "broken SVG: " + problem->what);
      Sprite::ForgetCached(file.string());
    }

    LevelManager* levels = LevelManager::Instance();
    LevelConfig* config = levels ? levels->levelConfig.get() : nullptr;
    if (!levels || !config) throw std::runtime_error("the game scene has no level manager with a catalogue");

    TemplateLibrary library(root_, TemplateLibrary::Of(engine).registry());
    std::optional<CatalogueFile> catalogue;
    TemplateHandle fresh;
    if (has([](const std::string& c) { return c == kCatalogueFile; })) {
      catalogue = ReadCatalogue(library);
      if (!catalogue->Has(level_))
        throw ContentError({.file = kCatalogueFile},
                           level_.text() + " is no longer in the catalogue; " + catalogue->Describe());
      fresh = EntryOf(LevelList(*catalogue->levels, mode_), level_.number)->levelItem;
    } else {
      fresh = library.Load(watched_.path());
    }
    if (!fresh) throw ContentError({.file = kCatalogueFile}, level_.text() + " has no template in the catalogue");
    if (!HasLevelItemOnRoot(*fresh.get()))
      throw ContentError({.file = fresh.path()}, "the level's root object has no LevelItem");
    if (has([](const std::string& c) { return c == LocalisationSystem::kTableResource; }))
      if (LocalisationSystem* text = LocalisationSystem::Instance()) text->ReloadTable();

    if (LevelConfigData* entry = EntryOf(LevelList(*config, mode_), level_.number)) entry->levelItem = fresh;
    if (catalogue) {
      if (TipsConfig* tips = LiveTips()) TakeEntry(TipList(*tips, mode_), TipList(*catalogue->tips, mode_), level_.number);
      if (DataManager* data = DataManager::Instance())
        if (CongratsConfig* congrats = data->GetDataConfig<CongratsConfig>())
          TakeEntry(CongratList(*congrats, mode_), CongratList(*catalogue->congrats, mode_), level_.number);
    }
    watched_ = fresh;
    if (!IsWatchedLevel(*levels)) return;  // the player moved on; the level is new when they come back
    levels->currentLevelPf = fresh;
    // A level still behind the in-game cover is built from the new entry when the cover is black.
    if (!levels->levelItem.get()) return;
    // As the reset button does, without the cover: the result goes, the level starts afresh.
    if (PopupManager* popups = PopupManager::Instance()) popups->HidePopup<PopupResult>();
    ScreenManager* screens = ScreenManager::Instance();
    ScreenGame* game = screens ? screens->GetScreen<ScreenGame>() : nullptr;
    if (game)
      if (Transform* done = game->tfDone.get()) done->gameObject()->SetActive(false);
    levels->ReloadStep();
    // A won level had switched the in-game buttons off for its result.
    if (game) {
      game->UpdateBottomButtonsUI();
      game->IsInteractable(true);
    }
  }

  LevelAddress level_;
  GameMode mode_;
  std::unique_ptr<FileWatcher> watcher_;
  double settle_;
  fs::path root_;
  // The level's template as last built, live or waiting for the player to come back to it.
  TemplateHandle watched_;
  std::map<fs::path, std::string> byDisk_;
  std::vector<std::string> pending_, failed_;
  double lastChange_ = 0;
  LevelWatchState state_;
};

}  // namespace

void WatchLevel(Engine& engine, const LevelAddress& level, LevelWatchOptions options) {
  if (!level.mode->gameMode)
    throw std::invalid_argument("--watch follows the levels of the game scene; dog rescue's level scene has none to follow yet");
  engine.AddSystem(std::make_unique<LevelWatch>(level, std::move(options)));
}

const LevelWatchState* WatchStateOf(const Engine& engine) {
  const LevelWatch* watch = engine.GetSystem<LevelWatch>();
  return watch ? &watch->state() : nullptr;
}

}  // namespace tw::app
