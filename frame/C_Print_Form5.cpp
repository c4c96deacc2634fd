#include "frame/C_Print_Form5.h"

#include "frame/U_Preview.h"
#include "frame/U_RelatorioExportar.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"

#include <QFileInfo>

namespace zelta {

namespace {

const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");

// A hidden grid over the query, one column per field (up to `colunas`; 0: all).
struct GradeExportacao {
    db::DataSource fonte;
    ui::DataGrid grade{QStringLiteral("GradeExportacao"), nullptr};
    GradeExportacao(db::Query& q, int colunas) : fonte(QStringLiteral("DS_Exportacao"), &q) {
        grade.setDataSource(&fonte);
        const int total = colunas > 0 ? std::min(colunas, q.fieldCount()) : q.fieldCount();
        for (int i = 0; i < total; ++i) grade.addColumn(q.field(i).fieldName(), q.field(i).fieldName(), q.field(i).displayLabel());
    }
};

void ExigeCaminho(const QString& caminho) {
    if (caminho.trimmed().isEmpty()) throw Exception(QStringLiteral("Não foi informado o caminho para salvar o arquivo."));
}

} // namespace

bool PodeGravarArquivo(const QString& caminho) {
    if (!QFileInfo::exists(caminho)) return true;
    return ui::Dialogs::messageDlg(
               QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
               ui::mtWarning, ui::mbYesNo) == ui::mrYes;
}

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Cinco) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setCaption(QStringLiteral("Relatorio"));
    setCentered(true);
    setKeyPreview(true);
    B_Visualiza = AdicionaBotao(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = AdicionaBotao(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Exportar->hide();
    B_Envia = AdicionaBotao(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Envia->hide();
    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ui::bindClick(B_Visualiza, this, &TF_Print_Form5::ExecutaVisualiza);
    ui::bindClick(B_Imprime, this, &TF_Print_Form5::ExecutaImprime);
    ui::bindClick(B_Sair, this, &TF_Print_Form5::B_SairClick);
}

void TF_Print_Form5::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::MemoNovaLinha); }

void TF_Print_Form5::B_VisualizaClick(QObject*) {}
void TF_Print_Form5::B_ImprimeClick(QObject*) {}
void TF_Print_Form5::B_SairClick(QObject*) { close(); }
void TF_Print_Form5::ToolButton6Click(QObject*) { close(); }
void TF_Print_Form5::B_ConfiguraClick(QObject*) { PrintDialog1.execute(); }

void TF_Print_Form5::ExecutaVisualiza(QObject*) { Executa(B_Visualiza, &TF_Print_Form5::B_VisualizaClick); }
void TF_Print_Form5::ExecutaImprime(QObject*) { Executa(B_Imprime, &TF_Print_Form5::B_ImprimeClick); }

void TF_Print_Form5::Executa(QAbstractButton* botao, void (TF_Print_Form5::*acao)(QObject*)) {
    ExecutaSemRepetir(BotaoClicado, [&] { (this->*acao)(botao); });
}

void TF_Print_Form5::Preview(QObject*, print::Report& Report) {
    TF_Preview F_Preview(this);
    F_Preview.Execute(Report);
}

void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas) {
    ExigeCaminho(caminho);
    if (!PodeGravarArquivo(caminho)) return;
    ui::BusyCursor espera(ui::Cursor::SQLWait);
    GradeExportacao exportacao(Q_Registro, NumeroTotalColunas);
    // Columns as wide as their title (plus 3) or their longest text (plus 5).
    for (ui::GridColumn* c : exportacao.grade.columns()) {
        int largura = c->caption().size() + 3;
        for (int linha = 0; linha < Q_Registro.rowCount(); ++linha)
            largura = std::max<int>(largura, exportacao.grade.displayText(linha, c).size() + 5);
        c->setWidth(largura * 7);  // the writer counts 7 pixels to a character
    }
    exportacao.grade.exportToXlsx(caminho, QStringLiteral("Plan1"), ui::DataGrid::XlsxCells::ByText);
    ui::Dialogs::messageDlg(kSucesso, ui::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    ExigeCaminho(caminho);
    if (!PodeGravarArquivo(caminho)) return;
    try {
        GradeExportacao exportacao(Q_Registro, 0);
        exportacao.grade.exportToXlsx(caminho, QStringLiteral("Relatório"));
    } catch (const std::exception&) {
        ui::Dialogs::messageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                               "Office ou OpenOffice."),
                                ui::mtInformation, ui::mbOK);
        return;
    }
    if (ui::Dialogs::messageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                QStringLiteral(".:: Processo Concluído ::."), ui::MB_YESNO | ui::MB_ICONQUESTION) ==
        ui::IDYES)
        AbrePlanilha(caminho);
}

void AbrePlanilha(const QString& caminho) {
    try {
        print::printServices().openFile(caminho);
    } catch (const std::exception&) {
        // The desktop has no program for spreadsheets (or it would not start): say so, as a warning.
        ui::Dialogs::messageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                               "Verifique se algum destes softwares estão instalado!"),
                                QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
    }
}

void TF_Print_Form5::exportar_pdf(print::Report& relatorio, const QString& caminho) {
    ExigeCaminho(caminho);
    if (!PodeGravarArquivo(caminho)) return;
    relatorio.device = QStringLiteral("PDFFile");
    relatorio.outputFile = caminho;
    relatorio.showPrintDialog = false;
    relatorio.print();
    ui::Dialogs::messageDlg(kSucesso, ui::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_csv(db::Query& Q_Registro, const QString& caminho) {
    ExigeCaminho(caminho);
    if (!PodeGravarArquivo(caminho)) return;
    GradeExportacao exportacao(Q_Registro, 0);
    exportacao.grade.exportToCsv(caminho);
    ui::Dialogs::messageDlg(kSucesso, ui::mtInformation, ui::mbOK);
}

void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, print::Report* ppRelatorio, int NumeroTotalColunas) {
    TF_RelatorioExportar F_RelatorioExportar(this);
    F_RelatorioExportar.Q_Registro = Q_Registro;
    F_RelatorioExportar.ppRelatorio = ppRelatorio;
    F_RelatorioExportar.NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar.showModal();
}

} // namespace zelta
