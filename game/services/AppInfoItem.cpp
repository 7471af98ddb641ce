#include "game/services/AppInfoItem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/PictureSprite.h"
#include "game/services/CreativeCache.h"
#include "game/services/PromotionServer.h"

namespace Tessel {

struct AppInfoItem::Download {
  bool done = false;
  bool ok = false;
  std::string bytes;
  std::string error;
};

namespace {

std::string FailureText(const Engine::HttpClient::Response& response) {
  if (response.failure != Engine::HttpClient::Failure::None)
    return Engine::HttpClient::FailureName(response.failure) + std::string(": ") + response.message;
  return "HTTP " + std::to_string(response.status);
}

// Whether the game names a creative to download; one outside the web is warned about.
bool HasWebCreative(const PromotionConfig& game) {
  if (game.Creative.empty()) return false;
  if (PromotionConfig::IsWebAddress(game.Creative)) return true;
  Engine::Log::Warning("promotion: " + game.PackageName +
                       "'s creative is not an http or https address; not followed");
  return false;
}

}  // namespace

void AppInfoItem::Awake() {
  if (!Icon) Icon = gameObject().GetComponent<Engine::UiImage>();
  videoPlayer = gameObject().GetComponent<Engine::VideoPlayer>();
  if (!videoPlayer) videoPlayer = &gameObject().AddComponent<Engine::VideoPlayer>();
  videoPlayer->prepareCompleted = [this](Engine::VideoPlayer& player) { OnPrepared(player); };
  videoPlayer->errorReceived = [this](Engine::VideoPlayer&, const std::string&) { OnVideoError(); };
}

void AppInfoItem::OnEnable() { LoadCreative(); }

void AppInfoItem::Hide(Engine::Component* part) {
  if (part) part->SetEnabled(false);
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type) {
  StopAllRoutines();  // a reshuffle replaces whatever the tile was loading
  nowState = State::None;
  videoFailed = false;
  config = info;
  if (gAds) gAds->SetActive(false);
  if (Name) Name->text = info.Name;
  Hide(Name.Get());
  Hide(Icon.Get());
  if (Des) {
    Des->text = info.Description;
    Hide(Des.Get());
  }
  typeMoreGamePanel = type;
  if (videoPlayer) {
    videoPlayer->playOnAwake = false;
    videoPlayer->Stop();
  }
  LoadCreative();
}

void AppInfoItem::LoadCreative() {
  if (!config || nowState != State::None || !gameObject().activeInHierarchy()) return;
  if (config->Type == CreativeType::Video) StartRoutine(VideoRoutine());
  if (config->Type == CreativeType::Image) StartRoutine(ImageRoutine());
  // A Gif is never shown.
}

Engine::Routine AppInfoItem::Fetch(std::string url, size_t maxBytes, std::shared_ptr<Download> into) {
  Engine::HttpClient::Request request{url, PromotionServer::TimeoutSeconds(), maxBytes};
  Engine::HttpClient::Current().Get(request, Token(), [into](const Engine::HttpClient::Response& response) {
    into->done = true;
    into->ok = response.Ok();
    if (into->ok)
      into->bytes = response.body;
    else
      into->error = FailureText(response);
  });
  // A plain pointer: the parameter keeps the download alive, and GCC mishandles awaiting a
  // temporary whose lambda owns a shared_ptr.
  const Download* answer = into.get();
  co_await Engine::WaitUntil{[answer] { return answer->done; }};
}

bool AppInfoItem::ShowPicture(const std::string& bytes, Source from, const std::string& what) {
  std::string error;
  Engine::SpritePtr picture = Engine::PictureSprite::FromBytes(bytes, "promo:" + what, &error);
  if (!picture) return false;
  source = from;
  ShowTexture(std::move(picture));
  return true;
}

Engine::Routine AppInfoItem::ImageRoutine() {
  nowState = State::Loading;
  const PromotionConfig game = *config;
  const std::filesystem::path file = CreativeCache::ImageFile(game);
  if (CreativeCache::IsCurrent(game, file)) {
    std::string error;
    const std::optional<std::string> bytes = CreativeCache::Read(file, CreativeCache::maxImageBytes, error);
    if (bytes && ShowPicture(*bytes, Source::Cache, file.string())) {
      Engine::Log::Info("use file from cache");
      co_return;
    }
    Engine::Log::Error("cache load error.\n" + (bytes ? file.string() + " is not a picture" : error));
    FallBackToIcon("its cached picture cannot be read");
    co_return;
  }
  if (!HasWebCreative(game)) co_return;
  auto download = std::make_shared<Download>();
  co_await Fetch(game.Creative, CreativeCache::maxImageBytes, download);
  if (!download->ok) {
    Engine::Log::Info("promotion: " + game.PackageName + "'s creative could not be fetched (" +
                      download->error + ")");
    nowState = State::None;
    co_return;
  }
  if (!ShowPicture(download->bytes, Source::Server, game.Creative)) {
    FallBackToIcon("its creative is not a PNG or JPEG picture");
    co_return;
  }
  CreativeCache::Store(game, file, download->bytes);
}

Engine::Routine AppInfoItem::VideoRoutine() {
  if (!videoPlayer || !config || nowState != State::None) co_return;
  nowState = State::Loading;
  const PromotionConfig game = *config;
  const std::filesystem::path file = CreativeCache::VideoFile(game);
  if (CreativeCache::IsCurrent(game, file)) {
    source = Source::Cache;
    videoPlayer->url = "file://" + file.string();
    videoPlayer->Prepare();
    co_return;
  }
  if (!HasWebCreative(game)) co_return;
  source = Source::Server;
  videoPlayer->url = game.Creative;
  videoPlayer->Prepare();
  co_await Engine::WaitUntil{[this] { return videoFailed || (videoPlayer && videoPlayer->isPrepared()); }};
  if (videoFailed) co_return;
  // Kept for the next run; a failure here only costs another download then.
  auto download = std::make_shared<Download>();
  co_await Fetch(game.Creative, Engine::VideoPlayer::maxVideoBytes, download);
  if (download->ok) CreativeCache::Store(game, file, download->bytes);
}

void AppInfoItem::FallBackToIcon(const std::string& why) {
  Engine::Log::Warning("promotion: " + (config ? config->PackageName : std::string("a game")) + ": " + why +
                       "; its icon is shown instead");
  StartRoutine(IconRoutine());
}

Engine::Routine AppInfoItem::IconRoutine() {
  if (!config || !PromotionConfig::IsWebAddress(config->Icon)) co_return;
  const std::string icon = config->Icon;
  auto download = std::make_shared<Download>();
  co_await Fetch(icon, CreativeCache::maxImageBytes, download);
  if (!download->ok || !ShowPicture(download->bytes, Source::Default, icon))
    Engine::Log::Info("promotion: the icon " + icon + " cannot be shown either");
}

void AppInfoItem::ShowTexture(Engine::SpritePtr texture) {
  if (gAds) gAds->SetActive(true);
  if (Des) Des->SetEnabled(true);
  if (Name) Name->SetEnabled(true);
  if (Icon) {
    Icon->SetEnabled(true);
    Icon->color = Engine::Color::White();
    Icon->sprite = std::move(texture);
  }
  nowState = State::Playing;
}

void AppInfoItem::OnPrepared(Engine::VideoPlayer& player) {
  player.playOnAwake = true;
  player.Play();
  ShowTexture(player.texture());
}

void AppInfoItem::OnVideoError() {
  videoFailed = true;
  if (nowState == State::Loading) FallBackToIcon("its video cannot be played");
}

std::string AppInfoItem::Link() const {
  if (!config || !PromotionConfig::IsWebAddress(config->Url)) return {};
  return config->Url + "&c=" + PromotionServer::packageName + "&af_adset=" + ToString(typeMoreGamePanel) +
         "&af_ad=" + ToString(config->Type);
}

void AppInfoItem::OnOpenButtonClick() {
  if (!config) return;
  try {
    const std::string link = Link();
    if (link.empty()) {
      Engine::Log::Warning("promotion: " + config->PackageName +
                           "'s link is not an http or https address; not opened");
      return;
    }
    Engine::UrlOpener::Open(link);
  } catch (const std::exception&) {
    // A link that cannot be opened leaves the player where they were.
  }
}

}  // namespace Tessel
