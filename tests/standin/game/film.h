// The stand-in's films, played on its display in the two ways that the game has.
#pragma once

#include <stdbool.h>

// Called after every frame, to handle messages. False ends the film.
typedef bool (*FilmContinues)(void);

// Rainbow Six's Smacker film, or Eagle Watch's AVI.
void PlayOpeningFilm(FilmContinues continues);
