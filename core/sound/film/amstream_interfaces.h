// ActiveMovie's multimedia streams as the game sees them. Times are in units of 100 ns.
#pragma once

#include "core/graphics/ddraw/interfaces.h"
#include "core/win32/com.h"
#include "core/win32/types.h"

namespace vantral {

constexpr Guid kClsidMultiMediaStream = {
    0x49C47CE5, 0x9BA4, 0x11D0, {0x82, 0x12, 0, 0xC0, 0x4F, 0xC3, 0x2C, 0x45}};

// These ids differ only in the first two fields and the series byte, which is 0xDE for interfaces
// and 0xDF for purposes. For example, (0xA35FF56A, 0x9FDA, 0xDF) gives
// A35FF56A-9FDA-11D0-8FDF-00C04FD9189D.
constexpr Guid StreamGuid(uint32_t data1, uint16_t data2, uint8_t series = 0xDE) {
    return {data1, data2, 0x11D0, {0x8F, series, 0, 0xC0, 0x4F, 0xD9, 0x18, 0x9D}};
}
constexpr Guid kIidMultiMediaStream = StreamGuid(0xB502D1BC, 0x9A57);
constexpr Guid kIidAmMultiMediaStream = StreamGuid(0xBEBE595C, 0x9A6F);
constexpr Guid kIidMediaStream = StreamGuid(0xB502D1BD, 0x9A57);
constexpr Guid kIidDirectDrawMediaStream = StreamGuid(0xF4104FCE, 0x9A70);
constexpr Guid kIidStreamSample = StreamGuid(0xB502D1BE, 0x9A57);
constexpr Guid kIidDirectDrawStreamSample = StreamGuid(0xF4104FCF, 0x9A70);
constexpr Guid kPurposePrimaryVideo = StreamGuid(0xA35FF56A, 0x9FDA, 0xDF);
constexpr Guid kPurposePrimaryAudio = StreamGuid(0xA35FF56B, 0x9FDA, 0xDF);

// The top bit is clear, so this counts as success: a caller that tests only for failure misses the
// end and must compare with this value. The three errors below have the top bit set.
constexpr HRESULT kEndOfStream = 0x00040003;
constexpr HRESULT kStreamErrorNotFound = 0x80040216;
constexpr HRESULT kStreamErrorPurpose = 0x80040402;
constexpr HRESULT kStreamErrorNoStream = 0x80040403;

constexpr int32_t kStreamTypeRead = 0;

// Declared ahead because the stream interfaces name these types before their definitions.
struct IMediaStream;
struct IStreamSample;
struct IDirectDrawStreamSample;

// The game calls these methods by their place in the virtual table, so their order, parameters and
// GAME_API convention are a binary contract. IUnknown fills slots 0 to 2, which puts
// GetInformation in slot 3. A method added, removed or moved would send the game's calls to the
// wrong function.
struct IMultiMediaStream : IUnknown {
    virtual HRESULT GAME_API GetInformation(uint32_t* flags, int32_t* streamType) = 0;
    virtual HRESULT GAME_API GetMediaStream(const Guid* purpose, IMediaStream** stream) = 0;
    virtual HRESULT GAME_API EnumMediaStreams(int32_t index, IMediaStream** stream) = 0;
    virtual HRESULT GAME_API GetState(int32_t* state) = 0;
    virtual HRESULT GAME_API SetState(int32_t state) = 0;
    virtual HRESULT GAME_API GetTime(int64_t* time) = 0;
    virtual HRESULT GAME_API GetDuration(int64_t* duration) = 0;
    virtual HRESULT GAME_API Seek(int64_t time) = 0;
    virtual HRESULT GAME_API GetEndOfStreamEventHandle(HANDLE* event) = 0;
};

// Continues the same table: three slots of IUnknown and nine of IMultiMediaStream put Initialize
// in slot 12. A change to the base would shift everything here.
struct IAMMultiMediaStream : IMultiMediaStream {
    virtual HRESULT GAME_API Initialize(int32_t streamType, uint32_t flags, IUnknown* filterGraph) = 0;
    virtual HRESULT GAME_API GetFilterGraph(IUnknown** filterGraph) = 0;
    virtual HRESULT GAME_API GetFilter(IUnknown** filter) = 0;
    // The purpose decides what the object is taken for: MMStream asks it for DirectDraw when the
    // purpose is the primary video.
    virtual HRESULT GAME_API AddMediaStream(IUnknown* streamObject, const Guid* purpose, uint32_t flags,
                                            IMediaStream** stream) = 0;
    // The name is UTF-16; char16_t is the type for that on every compiler, while the size of
    // wchar_t varies.
    virtual HRESULT GAME_API OpenFile(const char16_t* fileName, uint32_t flags) = 0;
    virtual HRESULT GAME_API OpenMoniker(IUnknown* context, IUnknown* moniker, uint32_t flags) = 0;
    virtual HRESULT GAME_API Render(uint32_t flags) = 0;
};

struct IMediaStream : IUnknown {
    virtual HRESULT GAME_API GetMultiMediaStream(IMultiMediaStream** owner) = 0;
    virtual HRESULT GAME_API GetInformation(Guid* purpose, int32_t* streamType) = 0;
    virtual HRESULT GAME_API SetSameFormat(IMediaStream* other, uint32_t flags) = 0;
    virtual HRESULT GAME_API AllocateSample(uint32_t flags, IStreamSample** sample) = 0;
    virtual HRESULT GAME_API CreateSharedSample(IStreamSample* existing, uint32_t flags,
                                                IStreamSample** sample) = 0;
    virtual HRESULT GAME_API SendEndOfStream(uint32_t flags) = 0;
};

// Single inheritance keeps one table, with the six methods of IMediaStream in slots 3 to 8 and
// GetFormat in slot 9. A pointer to this interface therefore also serves as an IMediaStream, which
// MMStream relies on when it shares its video stream.
struct IDirectDrawMediaStream : IMediaStream {
    virtual HRESULT GAME_API GetFormat(DdSurfaceDesc* current, IDirectDrawPalette** palette,
                                       DdSurfaceDesc* desired, uint32_t* flags) = 0;
    virtual HRESULT GAME_API SetFormat(const DdSurfaceDesc* format, IDirectDrawPalette* palette) = 0;
    virtual HRESULT GAME_API GetDirectDraw(IDirectDraw** directDraw) = 0;
    virtual HRESULT GAME_API SetDirectDraw(IDirectDraw* directDraw) = 0;
    virtual HRESULT GAME_API CreateSample(IDirectDrawSurface* surface, const Rect* rect, uint32_t flags,
                                          IDirectDrawStreamSample** sample) = 0;
    // At 15 frames a second this is 666,666 units.
    virtual HRESULT GAME_API GetTimePerFrame(int64_t* time) = 0;
};

struct IStreamSample : IUnknown {
    virtual HRESULT GAME_API GetMediaStream(IMediaStream** stream) = 0;
    virtual HRESULT GAME_API GetSampleTimes(int64_t* start, int64_t* end, int64_t* current) = 0;
    virtual HRESULT GAME_API SetSampleTimes(const int64_t* start, const int64_t* end) = 0;
    virtual HRESULT GAME_API Update(uint32_t flags, HANDLE event, void* apcFunction, uint32_t apcData) = 0;
    // The timeout is in milliseconds, unlike the sample times: one millisecond is 10,000 of their
    // units.
    virtual HRESULT GAME_API CompletionStatus(uint32_t flags, uint32_t timeoutMillis) = 0;
};

// Follows the five methods of IStreamSample, so GetSurface is in slot 8.
struct IDirectDrawStreamSample : IStreamSample {
    virtual HRESULT GAME_API GetSurface(IDirectDrawSurface** surface, Rect* rect) = 0;
    virtual HRESULT GAME_API SetRect(const Rect* rect) = 0;
};

}  // namespace vantral
