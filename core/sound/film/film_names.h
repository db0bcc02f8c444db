// What the names of the game's films say, and the files that a player may put in their place.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vantral {

// The resolved path of a modern video file that bears the film's name.
std::optional<std::string> FindReplacementFilm(std::string_view gameFilm);

// Whether [Display] Movies skips this film as one of those named, in lower case. Logs it when it does.
bool FilmIsSkipped(std::string_view path, std::initializer_list<std::string_view> openingFilms);

bool IsSmackerFile(std::string_view path);
bool IsFilmFile(std::string_view path);

}  // namespace vantral
