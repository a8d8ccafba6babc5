/*
 * Measures the graphics adapters and the system, logs the findings and turns them into the
 * settings the rest of Dx9Graphics works by. Dx9Graphics::Init calls SurveyAdapters once d3d_ is
 * set. It picks an adapter, reads its capabilities, lists the display modes through EnumerateModes
 * and from these settles colour depth, texture limits and the use of render targets. The free
 * functions match adapter names and shape values for the log. When no capabilities can be read on
 * either of two attempts, the process ends here.
 */
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/image_cache.h"
#include "graphics/render_host.h"
#include "platform/d3d9/d3d9_object.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_system_info.h"

namespace {

// Graphics chips whose render targets misbehave.
const char* const kExcludedAdapters[] = {"82810",  "82815",  "82830",  "82845G",        "82945G",
                                         "82852",  "82855",  "82865G", "Quadro FX 540", "MX 440"};

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for letters outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Megabytes rounded up to a whole megabyte, then up to a multiple of 16.
int Megabytes(uint64_t bytes) {
  // For example, 1,000,000,000 bytes are about 953.7 megabytes, which gives 954 here and 960 after
  // the next line. Zero stays zero.
  const uint64_t megabytes = (bytes + (1u << 20) - 1) >> 20;
  return static_cast<int>((megabytes + 15) / 16 * 16);
}

void LogShaderVersions(uint32_t vertex, uint32_t pixel) {
  // The version macros pack the major number above the minor one under a fixed upper half, so a
  // plain >= orders versions. Version 2.0 passes the tests for 1.1 and 2.0 and fails the one for
  // 3.0; a version of 0 fails them all.
  const char* vertexText = vertex >= D3DVS_VERSION(1, 1) ? " - Vertex Shader 1.1 supported"
                                                         : " - No Vertex Shader supported";
  LOG_INIT(vertexText);
  if (vertex >= D3DVS_VERSION(2, 0)) LOG_INIT(" - Vertex Shader 2.0 supported");
  if (vertex >= D3DVS_VERSION(3, 0)) LOG_INIT(" - Vertex Shader 3.0 supported");
  const char* pixelText = pixel >= D3DPS_VERSION(1, 1) ? " - Pixel Shader 1.1 supported"
                                                       : " - No Pixel Shaders supported";
  LOG_INIT(pixelText);
  struct Version {
    uint32_t major, minor;
    const char* text;
  };
  static const Version kVersions[] = {{1, 2, " - Pixel Shader 1.2 supported"},
                                      {1, 3, " - Pixel Shader 1.3 supported"},
                                      {1, 4, " - Pixel Shader 1.4 supported"},
                                      {2, 0, " - Pixel Shader 2.0 supported"},
                                      {3, 0, " - Pixel Shader 3.0 supported"}};
  for (const Version& version : kVersions) {
    if (pixel >= D3DPS_VERSION(version.major, version.minor)) LOG_INIT(version.text);
  }
}

}  // namespace

// Counts the table entries found in the description, not their occurrences, so an entry that
// appears twice still counts once. Both sides are lowered first: "Chip 82845G" contains "82845g"
// and gives 1, while "Chip 82845" gives 0.
int CountExcludedFragments(const std::string& description) {
  const std::string lower = Lower(description);
  int matches = 0;
  for (const char* fragment : kExcludedAdapters) {
    if (lower.find(Lower(fragment)) != std::string::npos) ++matches;
  }
  return matches;
}

// Callers pass the result of masking a capability word; a non-zero mask converts to true whichever
// bit is set.
const char* YesNo(bool flag) { return flag ? "Yes" : "No"; }

// The suite mask matters for 5.1 alone and is compared as a whole value, not bit by bit: 5.1 with
// 0x200 gives the Home Edition name and 5.1 with 0 plain Windows XP. Pairs without a name, such as
// 6.2, fall through to "Unknown OS".
std::string GetOsName(int major, int minor, int suiteMask) {
  switch (major) {
    case 3:
      return "Windows NT 3.51";
    case 4:
      if (minor == 0) return "Windows 95";
      if (minor == 10) return "Windows 98";
      if (minor == 90) return "Windows Me";
      return "Unknown OS";
    case 5:
      if (minor == 0) return "Windows 2000";
      if (minor == 1) {
        if (suiteMask == 2) return "Windows .NET Enterprise Server";
        if (suiteMask == 0x200) return "Windows XP Home Edition";
        return "Windows XP";
      }
      return "Unknown OS";
    case 6:
      if (minor == 0) return "Windows Vista";
      if (minor == 1) return "Windows 7";
      return "Unknown OS";
    default:
      return "Unknown OS";
  }
}

void Dx9Graphics::SurveyAdapters() {
  const uint32_t count = d3d_->GetAdapterCount();
  LOG_INIT("System has " << count << " devices");

  // Holds the first adapter with hardware support; -1 means none has been found yet.
  int candidate = -1;
  for (uint32_t i = 0; i < count; ++i) {
    D3DADAPTER_IDENTIFIER9 id;
    // An adapter that can't be identified is passed over whole, so it can neither become the
    // candidate nor disable render targets.
    if (FAILED(d3d_->GetAdapterIdentifier(i, 0, &id))) continue;
    LOG_INIT(" Adapter : " << i);
    LOG_INIT(" - Device Name\t\t: " << id.DeviceId);
    LOG_INIT(" - Description\t\t: " << id.Description);
    LOG_INIT(" - Driver\t\t\t: " << id.Driver);
    LOG_INIT(" - Driver Version\t: [" << id.DriverVersionHighPart << "," << id.DriverVersionLowPart << "]");
    LOG_INIT(" - Vendor Info\t\t: [" << id.VendorId << ", " << id.DeviceId << "]");
    // D3DFMT_UNKNOWN as the back buffer format is allowed because the last argument asks about
    // windowed mode, where the desktop's format is used.
    if (SUCCEEDED(d3d_->CheckDeviceType(i, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_UNKNOWN, true))) {
      if (candidate < 0) candidate = static_cast<int>(i);
      LOG_INIT(" - Device supports HAL");
    }
    const std::string description = Lower(id.Description);
    // Logs one warning per matching table entry. A match on any adapter, not just the chosen one,
    // turns render targets off for the whole renderer.
    for (int match = CountExcludedFragments(description); match > 0; --match) {
      renderTargetsDisabled_ = true;
      LOG_WARNING("Disabling render target for " << description);
    }
  }
  if (renderTargetsDisabled_) {
    LOG_INIT(" - Device does not correctly support rendertargets. Disabing Rendertarget support");
  }
  // Without a candidate adapter_ keeps its earlier value, and the capability query below uses
  // that.
  if (candidate >= 0) adapter_ = candidate;

  D3DCAPS9 caps;
  HRESULT result = d3d_->GetDeviceCaps(static_cast<uint32_t>(adapter_), D3DDEVTYPE_HAL, &caps);
  if (FAILED(result)) {
    LOG_ERROR("Unable to retrieve graphics card capabilities");
    LOG_ERROR("DX Error: " << GetDxErrorText(result));
    adapter_ = 1;
    result = d3d_->GetDeviceCaps(static_cast<uint32_t>(adapter_), D3DDEVTYPE_HAL, &caps);
    if (FAILED(result)) {
      LOG_ERROR("Can't find a valid adaptor!");
      LOG_ERROR("DX Error: " << GetDxErrorText(result));
      Win32MessageBox("There was an error creating the 3D window. Now exiting.",
                      "Unable to create Game Window!");
      // A start that failed must not look like a clean exit to whoever launched the game.
      std::exit(EXIT_FAILURE);
    }
    return;
  }

  // The class follows transform support first and pixel shaders second. A card without hardware
  // transform is class 0 whatever its shaders; with it, a pixel shader version below 1.1 gives 1
  // and one from 1.1 up gives 3.
  const bool hardwareTransform = (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
  const char* label = "DX9";
  graphicsClass_ = 3;
  if (!hardwareTransform) {
    graphicsClass_ = 0;
    label = "DX6";
  } else if (caps.PixelShaderVersion < D3DPS_VERSION(1, 1)) {
    graphicsClass_ = 1;
    label = "DX7";
  }

  Log& log = Log::Instance();
  // Tags stay off for the whole report and come back on after the mode list. A return added in
  // between would leave them off for later log lines.
  log.SetTags(false);
  LOG_INIT("------------------------------------------");
  LOG_INIT("SYSTEM INFORMATION");
  LOG_INIT("------------------------------------------");
  LOG_INIT("Device info");
  LOG_INIT(" - supports HW T&L : " << YesNo(hardwareTransform));
  LOG_INIT(" - supports HW Rasterizing : " << YesNo(caps.DevCaps & D3DDEVCAPS_HWRASTERIZATION));
  LOG_INIT(" - consider graphics card " << label << " class.");
  LOG_INIT("Texture info");
  LOG_INIT(" - Max texture size : [" << caps.MaxTextureWidth << "x" << caps.MaxTextureHeight << "]");
  LOG_INIT(" - Max texture aspect: " << caps.MaxTextureAspectRatio);
  const uint32_t texture = caps.TextureCaps;
  LOG_INIT(" - supports Alpha : " << YesNo(texture & D3DPTEXTURECAPS_ALPHA));
  LOG_INIT(" - supports Cubemaps : " << YesNo(texture & D3DPTEXTURECAPS_CUBEMAP));
  LOG_INIT(" - supports Cubemaps only Pow2 : " << YesNo(texture & D3DPTEXTURECAPS_CUBEMAP_POW2));
  LOG_INIT(" - supports Mipmaps : " << YesNo(texture & D3DPTEXTURECAPS_MIPMAP));
  LOG_INIT(" - supports Conditional non-Pow2 : " << YesNo(texture & D3DPTEXTURECAPS_NONPOW2CONDITIONAL));
  LOG_INIT(" - supports Pow2 textures ONLY : " << YesNo(texture & D3DPTEXTURECAPS_POW2));
  LOG_INIT(" - supports only square textures : " << YesNo(texture & D3DPTEXTURECAPS_SQUAREONLY));
  LOG_INIT("Texture Adress info");
  LOG_INIT(" - supports Clamping : " << YesNo(caps.TextureAddressCaps & D3DPTADDRESSCAPS_CLAMP));
  LOG_INIT(" - supports Wrapping : " << YesNo(caps.TextureAddressCaps & D3DPTADDRESSCAPS_WRAP));
  LOG_INIT("Vertex & Pixel Shaders");
  LogShaderVersions(caps.VertexShaderVersion, caps.PixelShaderVersion);
  if (caps.Caps2 & D3DCAPS2_CANCALIBRATEGAMMA) {
    LOG_INIT(" - Gamma calibration supported");
  } else {
    // SetGamma reads this flag to choose between a calibrated and an uncalibrated ramp.
    noGammaCalibration_ = true;
  }
  LOG_INIT("Device info");
  LOG_INIT(" - supports managed resources : " << YesNo(caps.Caps2 & D3DCAPS2_CANMANAGERESOURCE));
  LOG_INIT(" - supports dynamic textures : " << YesNo(caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES));
  D3DADAPTER_IDENTIFIER9 id;
  if (SUCCEEDED(d3d_->GetAdapterIdentifier(static_cast<uint32_t>(adapter_), 0, &id))) {
    LOG_INIT("Adapter info");
    LOG_INIT(" - Device\t\t: " << id.Description);
    LOG_INIT(" - Driver\t\t: " << id.Driver << " [ " << id.DriverVersionLowPart << ", "
                               << id.DriverVersionHighPart << " ]");
    LOG_INIT(" - Vendor ID\t: " << id.VendorId);
    LOG_INIT(" - Device ID\t: " << id.DeviceId);
    char text[1200];
    // snprintf cuts the text to the buffer and always ends it with a null, so long driver strings
    // can't overrun it.
    std::snprintf(text, sizeof(text), "[%s : ] driver [%s Version %i.%i]", id.Description, id.Driver,
                  static_cast<int>(id.DriverVersionLowPart), static_cast<int>(id.DriverVersionHighPart));
    deviceText_ = text;
  }
  const Win32SystemInfo system = Win32GetSystemInfo();
  const std::string osName = GetOsName(system.osMajor, system.osMinor, system.suiteMask);
  LOG_INIT("System Info");
  LOG_INIT(" - CPU Count  : " << system.processorCount);
  LOG_INIT(" - CPU Type   : " << system.processorType);
  LOG_INIT(" - OS Version : " << osName);
  LOG_INIT(" - Network Enabled : " << YesNo(system.network));
  if (system.memoryKnown) {
    LOG_INIT(" - Total Physical RAM\t\t: " << Megabytes(system.totalPhysical) << " MB");
    LOG_INIT(" - Free Physical RAM\t\t: " << Megabytes(system.availablePhysical) << " MB");
    LOG_INIT(" - Total Pagefile\t\t\t: " << Megabytes(system.totalPageFile) << " MB");
    LOG_INIT(" - Available Pagefile\t\t: " << Megabytes(system.availablePageFile) << " MB");
    LOG_INIT(" - Total Virtual RAM\t\t: " << Megabytes(system.totalVirtual) << " MB");
    LOG_INIT(" - Available Virtual RAM\t: " << Megabytes(system.availableVirtual) << " MB");
  } else {
    LOG_ERROR("Failed to get GlobalMemoryStatusEx : " << errno);
  }
  LOG_INIT("Viable Display Modes");
  char text[600];
  std::snprintf(text, sizeof(text), "[%s : %s][Total:%i Free:%i Virtual:%i][CPU:%i x %i @ %iMhz ]",
                osName.c_str(), system.servicePack.c_str(), Megabytes(system.totalPhysical),
                Megabytes(system.availablePhysical), Megabytes(system.availableVirtual),
                system.processorType, system.processorCount,
                static_cast<int>(system.performanceFrequency / 1024));
  systemText_ = text;
  osMajorIsSix_ = system.osMajor == 6;
  osSixPointOneOrLater_ = system.osMajor >= 6 && system.osMinor >= 1;

  // Must be cleared before the enumeration, since EnumerateModes only ever sets it and the colour
  // depth below depends on it.
  seen32BitMode_ = false;
  displayModes_.clear();
  const RenderWindow* handler = RenderHost::CurrentWindow();
  const bool portrait = handler && handler->IsPortraitDesktop();
  // On a portrait desktop the smallest accepted mode is turned on its side, 768 x 1024 in place of
  // 1024 x 768.
  const uint32_t minWidth = portrait ? 768 : 1024;
  const uint32_t minHeight = portrait ? 1024 : 768;
  const D3DFORMAT formats[] = {D3DFMT_A1R5G5B5, D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,
                               D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R8G8B8};
  // Only the first format in the array asks for a fresh start, which empties the mode list and
  // sets up both resolution records. If that format moved further down, the modes gathered before
  // it would be lost.
  for (D3DFORMAT format : formats) EnumerateModes(format, minWidth, minHeight, 60, format == D3DFMT_A1R5G5B5);

  const int fixedWidth = RenderHost::CurrentConfigInt("FixedWidth", 0);
  const int fixedHeight = RenderHost::CurrentConfigInt("FixedHeight", 0);
  // Both sizes must be at least 1. With the default of 0 for either one, nothing is forced and the
  // enumerated modes decide.
  if (fixedWidth >= 1 && fixedHeight >= 1) {
    resolution32_.SetForced(static_cast<uint32_t>(fixedWidth), static_cast<uint32_t>(fixedHeight));
    resolution16_.SetForced(static_cast<uint32_t>(fixedWidth), static_cast<uint32_t>(fixedHeight));
  }
  // Needs the finished enumeration: 16-bit colour is used when no 32-bit mode was accepted, or
  // when the desktop itself runs at 16 bits.
  sixteenBitColour_ = !seen32BitMode_ || (handler && handler->GetDesktopBpp() == 16);
  log.SetTags(true);

  // A largest aspect ratio of 1 permits only square textures, so it counts the same as the
  // capability bit.
  squareTexturesOnly_ = (texture & D3DPTEXTURECAPS_SQUAREONLY) || caps.MaxTextureAspectRatio == 1;
  // The shorter side sets the limit: 4096 x 2048 gives 2048. Including INT32_MAX keeps the cast to
  // int from turning negative.
  largestTarget_ = static_cast<int>(std::min<uint32_t>({caps.MaxTextureWidth, caps.MaxTextureHeight, INT32_MAX}));
  hardwareTransform_ = hardwareTransform;
  LOG_COMMENT("GfxInfo : " << deviceText_);
  LOG_COMMENT("SysInfo : " << systemText_);
  // Cached images are drawn into render targets, so the pool goes when those are off. Other code
  // has to test imageCachePool_ for null before using it.
  if (renderTargetsDisabled_ && imageCachePool_) {
    imageCachePool_.reset();
  }
}
