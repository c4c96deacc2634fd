#pragma once
// The "Energia" tab of an incoming note, one piece for both note families: the
// voltage group and the connection type of an electricity, gas or
// communication bill, each picked from its view by description.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DBLookupComboBox;
class TabSheet;
} // namespace zelta::ui

namespace zelta {

class DadosEnergiaNota {
public:
    // Lays the two lists out on `aba`, bound to the note's CODIGO_GRUPO_TENSAO
    // and CODIGO_TIPO_LIGACAO through `nota`; the lists read database `banco`.
    DadosEnergiaNota(ui::TabSheet* aba, db::DataSource* nota, const QString& banco);
    DadosEnergiaNota(const DadosEnergiaNota&) = delete;
    DadosEnergiaNota& operator=(const DadosEnergiaNota&) = delete;

    // Reads both lists the first time an energy bill shows the tab; later calls do nothing.
    void carrega();

    ui::DBLookupComboBox* cmbGrupoTensao = nullptr;
    ui::DBLookupComboBox* cmbTipoLigacao = nullptr;
    db::Query Q_GrupoTensao, Q_TipoLigacao;
    db::DataSource DS_GrupoTensao, DS_TipoLigacao;
};

} // namespace zelta
