#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;

namespace zelta::ui {
class DataGrid;
class LogPane;
class SpeedButton;
}

// NF-e issued under EPEC contingency are valid for the recipient but still
// have to be authorised once the normal service is back. This window lists
// them, lets the clerk tick them and hands the ticked ones to the manager
// window's resolve, optionally regenerating each note from its source
// document first, with counters of the run and a copy of the manager's log.
namespace zelta {

class TF_eDoc;

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Clears key 2 of ZELTA.CLAUSULA_IN: the notes of the last run stay
    // listed through it until the window is opened again.
    explicit TF_eDocContingenciaEPEC(TF_eDoc& gerenciador);

    db::Query Q_Nota;
    db::DataSource DS_Nota;
    ui::DataGrid* grdNotas = nullptr;
    ui::LogPane* RichProgresso = nullptr;
    ui::SpeedButton* B_Transmitir = nullptr;
    ui::SpeedButton* b_Resolver = nullptr;
    ui::SpeedButton* b_localiza = nullptr;
    QPushButton *B_SelecionarTodos = nullptr, *B_DesmarcarTodos = nullptr, *B_InverterSelecao = nullptr;
    QLabel *lblEnviados = nullptr, *lblAutorizados = nullptr, *lblErros = nullptr;

    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;
    int qtdTotal() const { return qtdTotal_; }
    int qtdAutorizados() const { return qtdAutorizados_; }
    int qtdErros() const { return qtdErros_; }

    // Reopens the list and its counters.
    void abreLista();
    // 0 unticks every row, 1 ticks every row, 2 inverts the ticks, in the grid's order.
    void MarcarNotas(int modo);
    // Hands the ticked notes to the manager window's resolve; with
    // `regerar` each is regenerated from its source document first. An error
    // ends the run and propagates; the buttons come back in every case.
    void TransmitirNotas(bool regerar);
    // Regenerates one note from its source document (by its ORIGEM), in
    // replication mode, committed as one unit; the mode is switched off again
    // whether it succeeds or not.
    static void RegerarNFe(double idNotaFiscal);

    void FormShow(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void Grava1Click(QObject* sender) override;

private:
    void montaTela();
    void atualizaContadores();
    void CopiarLogGerenciador();

    TF_eDoc& gerenciador_;
    int qtdTotal_ = 0, qtdAutorizados_ = 0, qtdErros_ = 0;
};

// Installs the window as the manager window's EPEC alert.
void InstalaContingenciaEPEC(TF_eDoc& janela);

} // namespace zelta
