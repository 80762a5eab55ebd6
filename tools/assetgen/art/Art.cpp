/*
 * Hands each drawing function in the list to the pool as a job of its own and returns when all
 * have run. An exception from a piece comes out of the wait at the end, after the other pieces
 * have finished too.
 */
#include "art/Art.h"

#include "ThreadPool.h"
#include "art/ArtOutput.h"
#include "art/Pieces.h"

namespace assetgen {

void generateArt(const std::filesystem::path& outDir, ThreadPool& pool,
                 const std::filesystem::path& sheetDir) {
    using Piece = void (*)(const ArtOutput&);
    // Biggest first, so the long jobs start early.
    static constexpr Piece kPieces[] = {
        drawCutscene,
        drawSimulationStage,
        drawGalaxySpace,
        drawGalaxyDay,
        drawForestStage,
        drawDaytimeStage,
        drawDancer,
        drawBoyfriend,
        drawZev,
        drawAltZev,
        drawPico,
        drawMenuCharacters,
        drawDancerTitle,
        drawLogo,
        drawAlphabet,
        drawTitleEnter,
        drawTitlePictures,
        drawMainMenuItems,
        drawMenuBackgrounds,
        drawStoryMenu,
        drawIconGrid,
        drawWeekDone,
        drawPauseAlt,
        drawGalaxyProps,
        drawPixelBoy,
        drawNoteAtlas,
        drawPixelNotes,
        drawBackgroundDancers,
        drawDialogue,
        drawHealthBar,
        drawRatings,
        drawComboDigits,
        drawCountIn,
        drawEngineArt,
    };
    // The jobs share this one object by reference, so it must outlive them; wait() below ensures
    // that even when it throws, as it does so only with no job left.
    const ArtOutput out(outDir, sheetDir);
    for (const Piece piece : kPieces)
        pool.submit([piece, &out] { piece(out); });
    pool.wait();
}

} // namespace assetgen
