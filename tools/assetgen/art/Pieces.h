/*
 * Lists the entry points of the art drawing, which share one signature so that a caller can treat
 * them alike. Each gets its destination as a const reference and returns nothing, so results leave
 * only through that object.
 */
#pragma once

// Each function draws one group of pictures and writes it; they run side by side on the pool.
namespace assetgen {

class ArtOutput;

// Collects six animations for each of the four lanes, 24 in all, in one atlas and hands it over
// once at the end.
void drawNoteAtlas(const ArtOutput& out);
// Writes two separate images, arrows and trail ends, both laid out as four lanes across and two
// rows down.
void drawPixelNotes(const ArtOutput& out);
void drawAlphabet(const ArtOutput& out);
void drawHealthBar(const ArtOutput& out);
void drawRatings(const ArtOutput& out);
void drawComboDigits(const ArtOutput& out);
void drawCountIn(const ArtOutput& out);
void drawIconGrid(const ArtOutput& out);

void drawBoyfriend(const ArtOutput& out);
void drawDancer(const ArtOutput& out);
void drawDancerTitle(const ArtOutput& out);
void drawZev(const ArtOutput& out);
void drawAltZev(const ArtOutput& out);
void drawPixelBoy(const ArtOutput& out);
void drawPico(const ArtOutput& out);
void drawMenuCharacters(const ArtOutput& out);
void drawBackgroundDancers(const ArtOutput& out);
void drawDialogue(const ArtOutput& out);

void drawLogo(const ArtOutput& out);
void drawTitleEnter(const ArtOutput& out);
void drawTitlePictures(const ArtOutput& out);
void drawMainMenuItems(const ArtOutput& out);
void drawMenuBackgrounds(const ArtOutput& out);
void drawStoryMenu(const ArtOutput& out);

void drawSimulationStage(const ArtOutput& out);
void drawForestStage(const ArtOutput& out);
void drawDaytimeStage(const ArtOutput& out);
void drawGalaxySpace(const ArtOutput& out);
void drawGalaxyDay(const ArtOutput& out);
void drawGalaxyProps(const ArtOutput& out);

void drawCutscene(const ArtOutput& out);
void drawWeekDone(const ArtOutput& out);
void drawPauseAlt(const ArtOutput& out);
void drawEngineArt(const ArtOutput& out);

} // namespace assetgen
