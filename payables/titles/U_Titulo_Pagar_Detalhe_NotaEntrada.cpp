// The "Nota Entrada" page of the payable-title detail window: the incoming
// invoices the title pays, with the due dates of the current invoice and the
// attachments of the invoice and of its titles.
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"
#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

void TF_Titulo_Pagar_Detalhe::MontaNotaEntrada() {
    Q_NotaEntrada.afterOpen = [this](db::DataSet& d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
        B_AnexosNotaEntrada->setEnabled(!d.isEmpty());
    };
    Q_NotaEntrada.afterScroll = [this](db::DataSet& d) { B_AnexosNotaEntrada->setEnabled(!d.isEmpty()); };

    QWidget* pagina = TabSheet6;
    auto* l = new QVBoxLayout(pagina);
    gbNotaEntrada = new QGroupBox(QStringLiteral("Nota Entrada"), pagina);
    gbNotaEntrada->setObjectName(QStringLiteral("gbNotaEntrada"));
    auto* lg = new QVBoxLayout(gbNotaEntrada);
    auto* botoes = new QHBoxLayout;
    SpeedButton6 = new ui::SpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("&Vencimentos"), gbNotaEntrada,
                                       QStringLiteral("Títulos gerados para a nota"));
    B_AnexosNotaEntrada = new ui::SpeedButton(QStringLiteral("B_AnexosNotaEntrada"), QStringLiteral(" &Anexos"),
                                              gbNotaEntrada, QStringLiteral("Anexos da nota e dos seus títulos"));
    botoes->addWidget(SpeedButton6);
    botoes->addWidget(B_AnexosNotaEntrada);
    botoes->addStretch(1);
    lg->addLayout(botoes);
    DBGridNotaEntrada = new ui::DataGrid(QStringLiteral("DBGridNotaEntrada"), gbNotaEntrada);
    DBGridNotaEntrada->setDataSource(&DS_NotaEntrada);
    DBGridNotaEntrada->setReadOnly(true);
    for (auto [campo, titulo, largura] : {std::tuple{"NOTA_ENTRADA", "Nota Entrada", 90},
                                          {"ESPECIE", "Espécie", 60},
                                          {"SERIE", "Série", 45},
                                          {"DATA_ENTRADA", "Data Entrada", 85},
                                          {"DATA_EMISSAO", "Data Emissão", 85},
                                          {"DESC_CATEGORIA", "Categoria", 150},
                                          {"VALOR_TOTAL", "Valor Total", 100},
                                          {"VALOR_PAGO", "Valor Pago", 100},
                                          {"ADIANTAMENTO", "Valor Adiantamento", 110},
                                          {"ORDEM_COMPRA", "Ordem Compra", 150}})
        DBGridNotaEntrada->addColumn(QStringLiteral("DBGridNotaEntrada") + QString::fromLatin1(campo),
                                     QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    lg->addWidget(DBGridNotaEntrada, 1);
    l->addWidget(gbNotaEntrada, 1);
    MontaCompensacao(pagina, l);
    ui::bindClick(SpeedButton6, this, &TF_Titulo_Pagar_Detalhe::SpeedButton6Click);
    ui::bindClick(B_AnexosNotaEntrada, this, &TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick);
    DBGridNotaEntrada->onDblClick = [this](QObject*) { B_ModificaAnexosClick(); };
    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenuNotaEntrada"), DBGridNotaEntrada);
    connect(menu->addItem(QStringLiteral("Vencimentos1"), QStringLiteral("&Vencimentos"),
                          QKeySequence(Qt::ALT | Qt::Key_V)),
            &QAction::triggered, this, [this] {
                if (SpeedButton6->isEnabled()) ui::performClick(SpeedButton6);
            });
    ui::setPopupMenu(DBGridNotaEntrada, menu);
    B_AnexosNotaEntrada->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click() {
    if (!Q_NotaEntrada.active() || Q_NotaEntrada.isEmpty()) return;
    const int nota = int(Q_NotaEntrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger());
    if (nota < 1) return;
    auto* janela = new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(this);
    janela->pb_Sequencial_Nota_Entrada = nota;
    janela->showModal();
    delete janela;
}

void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick() {
    if (!Q_NotaEntrada.active() || Q_NotaEntrada.isEmpty()) return;
    auto* janela = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(this);
    janela->Q_NotaEntradaAnexos.close();
    janela->Q_NotaEntradaAnexos.open(
        {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), Q_NotaEntrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    if (!janela->Q_NotaEntradaAnexos.isEmpty())
        janela->showModal();
    else
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), ui::mtWarning,
                                ui::mbOK);
    delete janela;
}

} // namespace zelta
