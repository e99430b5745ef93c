/*
 * Turns the harness options into configured local providers. Registration adds the option names
 * and a start hook; the hook reads the given files and installs the results into the runtime's
 * Platform, and without options it changes nothing.
 */
#include "services/platform_options.h"

#include <cstdio>

#include "engine/core/runtime.h"
#include "services/local_ad_mediation.h"
#include "services/local_social_network.h"
#include "services/platform.h"

namespace services {
namespace {

// Null means the option was not given, which differs from an empty value; the pointer leads into
// options.extra.
const std::string* Given(const engine::HarnessOptions& options, const char* name) {
  auto it = options.extra.find(name);
  return it == options.extra.end() ? nullptr : &it->second;
}

// Returns false after printing the reason when a file is refused. The social provider is already
// installed if the adverts file then fails.
bool Configure(engine::Runtime& rt, const engine::HarnessOptions& options) {
  const std::string* social = Given(options, "social");
  const std::string* link = Given(options, "link");
  std::string error;
  if (social || link) {
    LocalSocialConfig config;
    if (social) {
      auto read = ReadSocialConfig(*social, error);
      if (!read) {
        fprintf(stderr, "carrom: --social: %s\n", error.c_str());
        return false;
      }
      config = *read;
    }
    // Set after the file's settings are copied, which would otherwise overwrite it.
    if (link) config.link = *link;
    rt.Service<Platform>().Install(std::make_unique<LocalSocialNetwork>(std::move(config)));
  }
  if (const std::string* ads = Given(options, "ads")) {
    auto config = ReadAdConfig(*ads, error);
    if (!config) {
      fprintf(stderr, "carrom: --ads: %s\n", error.c_str());
      return false;
    }
    rt.Service<Platform>().Install(std::make_unique<LocalAdMediation>(*config));
  }
  return true;
}

}  // namespace

void AddPlatformOptions(engine::HarnessHooks& hooks) {
  engine::RegisterHarnessOption("social", "FILE  the local social network's identity, friends and answers (JSON)");
  engine::RegisterHarnessOption("ads", "FILE  the local advert provider's fill, latency and failures (JSON)");
  engine::RegisterHarnessOption("link", "URL  the link that opened the game (an invitation's)");
  hooks.beforeStart.push_back(Configure);
}

}  // namespace services
