#pragma once
// What the e-invoice module asks of the open company: its NIP and the
// accounting year's form of tax and VAT, as the platform's layers have them
// from the accounting library; a program of this module alone knows no company.
#include "platform/vuvaroza/DaneFirmy.h"

using DaneFirmyWefo = DaneFirmyPlatformy;
// Empty data with no company open.
DaneFirmyWefo DaneFirmyDlaWefo();
