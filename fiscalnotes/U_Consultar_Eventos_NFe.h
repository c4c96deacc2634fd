#pragma once
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "frame/C_JanelaModelo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// "Consultar Eventos NF-e": the fiscal events stored for one NF-e, fetched
// anew on request from the fiscal-document manager or, for a company whose
// messenger is "N", from the tax authority through the NF-e component; new
// events are added in one transaction (an event is stored once: by the
// manager's handle, or by protocol), and the ticked events' XML can be saved
// to a folder.
class TF_Consultar_Eventos_NFe : public JanelaModelo, public IConsultaEventosNFe {
    Q_OBJECT
public:
    explicit TF_Consultar_Eventos_NFe(QWidget* owner = nullptr);

    // Opens the note and its events and shows the window modally.
    void ConsultaEventosNFe(double id_nota_fiscal) override;

    db::Query Q_NFe;
    db::DataSource DS_NFe;
    db::Query Q_Eventos;
    db::DataSource DS_Eventos;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* btnInverter = nullptr;
    ui::SpeedButton* btnDesmarcar = nullptr;
    ui::SpeedButton* btnSelecionar = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QString ServerURL;
    QString e_delimitador;

    void FormShow(QObject* sender) override;
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_ExportarClick(QObject* sender);
    virtual void btnInverterClick(QObject* sender);
    virtual void btnDesmarcarClick(QObject* sender);
    virtual void btnSelecionarClick(QObject* sender);
    void LocalizarEventosManager();
    void LocalizarEventosComponente();

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void Marcar(Marca marca);
    void ReabreEventos();
    QString Chave() const;
};

// Registers the events query as the browser's "Eventos" window.
void RegistraConsultaEventosNFeNotex();

} // namespace zelta
