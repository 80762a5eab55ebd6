#include <gtest/gtest.h>

#include <cstdint>

#include "engine/audio/Sound.h"
#include "engine/system/Assets.h"
#include "game/editor/EditorFixture.h"

// Once the chart editor has drawn its first frame, editing reads nothing from the disk: notes placed
// in an empty section and taken away again, sections stepped through, the song scrolled and played
// back all use what the editor loaded when it was created.

namespace {

using flx::KeyCode;
using EditorDiskReadsTest = EditorFixture;

TEST_F(EditorDiskReadsTest, EditingScrollingAndPlayingBackReadNothingAfterTheFirstFrame) {
    openOn({section(16), section(16, {{1700, 1, 0}}), section(16)}, "Tutorial");
    h->advance(1);
    const std::uint64_t before = flx::Assets::readCount();

    clickCell(2, 2);  // the section's first note
    clickCell(2, 2);  // and gone again: the section is empty once more
    clickCell(5, 6);
    chord({KeyCode::D});
    chord({KeyCode::D});
    clickCell(1, 3);
    chord({KeyCode::A});
    h->wheel(2);
    h->advance(10);
    chord({KeyCode::SPACE});
    h->advance(240);
    chord({KeyCode::SPACE});
    ASSERT_FALSE(flx::G::sound.music->playing());
    EXPECT_EQ(flx::Assets::readCount(), before) << "last read: " << flx::Assets::lastRead();
}

} // namespace
