// Builders that give the engine's controls the reserved "_SYS_" parts and skins they need when
// they are made in code rather than loaded from a form. Each keeps the control's size.
#pragma once

class KESTRO_ComboBox;
class KESTRO_EditBox;
class KESTRO_ListBox;
class KESTRO_Slider;
class KESTRO_TTEXT;

void Edit_SetImage(KESTRO_TTEXT* text, void* skin);
void Edit_BuildEditBox(KESTRO_EditBox* box, void* skin);
void Edit_BuildComboBox(KESTRO_ComboBox* combo, void* editSkin, void* buttonSkin, void* listSkin,
                        void* blockSkin, int readOnly);
void Edit_BuildListBox(KESTRO_ListBox* list, void* listSkin, void* blockSkin, void* sizeSkin,
                       void* rowSkin);
// blockHeight -1: a fifth of the slider's height.
void Edit_BuildSlider(KESTRO_Slider* slider, void* trackSkin, void* blockSkin, int blockHeight);
