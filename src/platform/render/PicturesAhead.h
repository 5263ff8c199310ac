// Pictures drawn ahead of the frame that first shows them, by a worker (WorkAhead), so that
// building a scene only wraps pixels already drawn. A picture is known by a name; Take hands over
// the one drawn ahead under that name, or draws it on the spot when none was asked for or the
// worker has not begun it, so the bytes never depend on the worker. Any thread.
#pragma once

#include "platform/render/Picture.h"

#include <functional>
#include <string>

namespace Pellix::Engine::PicturesAhead {

using Painter = std::function<Picture()>;

// A job for a worker: draws the picture with `paint` and keeps it under `name` until taken. The
// name is reserved at once, so a Take before the job runs draws the picture itself and the job
// then draws nothing. A second job under a name not yet taken replaces the first.
std::function<void()> Job(std::string name, Painter paint);

// The picture kept under `name`, waiting while a worker is drawing it; `paint()` when no job
// holds the name or its job has not begun. A kept picture is handed over once.
Picture Take(const std::string& name, const Painter& paint);

// Names reserved or kept and not yet taken (tests).
size_t Pending();
// Forgets every picture not yet taken; a job still to run then draws nothing (tests, shutdown).
void Clear();

} // namespace Pellix::Engine::PicturesAhead
