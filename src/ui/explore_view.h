#pragma once

#include <string>
#include <vector>

class Catalog;
class Panel;
class PictureBox;
class QComboBox;
class QLabel;
class QWidget;
class ViewServices;

// The explore view: the tourist pictures of the states, and the maps. Each list's handler calls
// the next list's directly: a selection made by the program raises nothing.
class ExploreView {
public:
    // Builds panelConheca on panelBase with its controls.
    ExploreView(QWidget& panelBase, const Catalog& iniCatalog, ViewServices& services);
    ExploreView(const ExploreView&) = delete;
    ExploreView& operator=(const ExploreView&) = delete;

    // Entering the view: the pictures, from the first state on.
    void prepare();
    // Forgets the state lines, as the window does when it closes.
    void clear() { listStates.clear(); }

private:
    void comboOpcaoChange();
    void comboLocalChange();
    void comboImagemChange();
    void imageConhecaClick();
    void buttonWallpaperClick();
    void buttonCopiarClick();
    void buttonImprimirClick();
    std::string selectedStateName() const;

    const Catalog& iniCatalog_;
    ViewServices& services_;
    // The state lines "code=name" of the catalogue, aligned with comboLocal in the pictures mode.
    std::vector<std::string> listStates;

    Panel* panelConheca = nullptr;
    PictureBox* Image2 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* comboOpcao = nullptr;
    QLabel* labelConectivo = nullptr;
    QComboBox* comboLocal = nullptr;
    QLabel* labelImagem = nullptr;
    QComboBox* comboImagem = nullptr;
    PictureBox* imageConheca = nullptr;
    PictureBox* buttonWallpaper = nullptr;
    PictureBox* buttonCopiar = nullptr;
    PictureBox* buttonImprimir = nullptr;
};
