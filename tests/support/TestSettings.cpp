#include "support/TestSettings.h"

TFallbackSettings::TFallbackSettings() : saved_(Settings) {
  Settings = TSettings{};
  Settings.NewRows = 10;
  Settings.NewCols = 15;
  Settings.DispersionMaxLength = 8;
  Settings.DispersionCrossLength = 5;
  Settings.DispersionMaxCrossCount = 3;
  Settings.SecretsMayCross = true;
  Settings.CheckCrossedCells = true;
  Settings.MinWordLength = 2;
  Settings.HistoryLengthRatio = 5;
  Settings.MaxHistoryCycles = 2;
  Settings.MaxWordCancels = 3;
  Settings.FixedCellWeight = 5;
  Settings.FreeAreaWeight = 1.0;
  Settings.CancelCountWeight = 2.0;
  Settings.LimitBacktracks = false;
  Settings.BacktrackRatio = -1.0;
  Settings.CheckRepeatedWords = true;
  Settings.RepeatCheckMinLength = 2;
  Settings.ConfirmDataLoss = true;
  Settings.WordDifficulty = 2;
  Settings.Algorithm = 1;
  Settings.GenerationSound = true;
  Settings.ExportDotsPerCell = 175;
  Settings.PrecountWords = 1000;
  Settings.CellSuccession = 2;
  Settings.WordMixing = 3;
  Settings.ShowMetering = true;
  Settings.WriteLegends = true;
  Settings.LegendLinesPerHalf = 3;
}

TFallbackSettings::~TFallbackSettings() { Settings = saved_; }
