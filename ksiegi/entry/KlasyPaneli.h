#pragma once
// The class functions of the entry editor's panels and rows: each answers its
// class object, through which the host and text code blocks create them.
#include "platform/Runtime.h"

Wartosc POLESTAWEKVAT(Argumenty args = {});
Wartosc POZYCJASTAWKIVAT(Argumenty args = {});
Wartosc POZYCJASTAWKIVATBEZODLICZEN(Argumenty args = {});
Wartosc POZYCJASTAWKIVATBRAKKODUKRAJU(Argumenty args = {});
Wartosc POZYCJASTAWKIVATKURS(Argumenty args = {});
Wartosc POLEUSTAWIENVAT(Argumenty args = {});
Wartosc STRUKTURAREJESTRU(Argumenty args = {});
Wartosc POLEKOLUMNPKPIR(Argumenty args = {});
Wartosc POZYCJAKOLUMNYPKPIR(Argumenty args = {});
Wartosc POLEKOLUMNRYCZALTU(Argumenty args = {});
Wartosc POZYCJAKOLUMNYRYCZALTU(Argumenty args = {});
Wartosc POLESKALIPODATKOWEJ(Argumenty args = {});
