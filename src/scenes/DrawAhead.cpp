#include "scenes/DrawAhead.h"

#include "platform/ui/Font.h"
#include "scenes/MenuHero.h"
#include "scenes/ResultScreens.h"
#include "ui/common/Icons.h"
#include "ui/tutorial/TutorHand.h"

namespace Pellix::Scenes {

std::vector<std::function<void()>> DrawAheadJobs() {
    std::vector<std::function<void()>> jobs;
    // The atlas is built once by whichever thread asks first; the other waits for it.
    jobs.push_back([] { Engine::UI::FontAtlas::Get(); });
    jobs.push_back(MenuHeroAhead());
    for (std::function<void()>& job : UI::Icons::Ahead()) jobs.push_back(std::move(job));
    jobs.push_back(Tutor::HandAhead());
    for (std::function<void()>& job : ResultPicturesAhead()) jobs.push_back(std::move(job));
    return jobs;
}

} // namespace Pellix::Scenes
