// For tests of films: a game folder, and the Smacker films that make_films.py has made.
#pragma once

#include <gmock/gmock.h>

#include "core/platform/settings.h"
#include "core/sound/film/film.h"
#include "tests/core/sound/open_film.h"
#include "tests/support/game_folder.h"
#include "tests/support/media.h"

namespace vantral {

class FilmTest : public GameFolderTest {
protected:
    ~FilmTest() override { settings = {}; }

    static fs::path Sample(const std::string& name) { return BuildPath("test-films/" + name + ".smk"); }
    void Provide(const std::string& sample, const fs::path& file) const {
        Spill(folder / file, Slurp(Sample(sample)));
    }
};

}  // namespace vantral
