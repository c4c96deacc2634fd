#include "edoc/U_eDoc_NFCePDV.h"
#include "frame/U_ZELTA.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

namespace zelta {

TF_CuponsPDV::TF_CuponsPDV(int empresa, double pdv, QWidget* parent)
    : QDialog(parent), empresa_(empresa), pdv_(pdv) {
    setObjectName(QStringLiteral("F_CuponsPDV"));
    setWindowTitle(QStringLiteral("Cupons do PDV %1").arg(pdv, 0, 'f', 0));
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cupons"), this));
    gridCupons = new QTableWidget(0, 6, this);
    gridCupons->setObjectName(QStringLiteral("gridCupons"));
    gridCupons->setHorizontalHeaderLabels({QStringLiteral("Cupom"), QStringLiteral("Número"), QStringLiteral("Modelo"),
                                           QStringLiteral("Situação"), QStringLiteral("Valor"),
                                           QStringLiteral("Chave de acesso")});
    gridCupons->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCupons->setSelectionMode(QAbstractItemView::SingleSelection);
    gridCupons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCupons->horizontalHeader()->setStretchLastSection(true);
    gridCupons->verticalHeader()->hide();
    layout->addWidget(gridCupons, 2);
    layout->addWidget(new QLabel(QStringLiteral("Fita"), this));
    mmFita = new ui::LogPane(QStringLiteral("mmFita"), this);
    layout->addWidget(mmFita, 3);

    auto* botoes = new QHBoxLayout;
    const auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    B_EnviarCFe = botao(QStringLiteral("B_EnviarCFe"), QStringLiteral("Enviar CF-e"));
    B_ReenviarCFe = botao(QStringLiteral("B_ReenviarCFe"), QStringLiteral("Reenviar CF-e"));
    B_CancelarCFe = botao(QStringLiteral("B_CancelarCFe"), QStringLiteral("Cancelar CF-e"));
    B_EnviarNFCe = botao(QStringLiteral("B_EnviarNFCe"), QStringLiteral("Enviar NFC-e"));
    B_ResolverNFCe = botao(QStringLiteral("B_ResolverNFCe"), QStringLiteral("Resolver NFC-e"));
    B_CancelarNFCe = botao(QStringLiteral("B_CancelarNFCe"), QStringLiteral("Cancelar NFC-e"));
    B_ImprimirNFCe = botao(QStringLiteral("B_ImprimirNFCe"), QStringLiteral("Reimprimir NFC-e"));
    botoes->addStretch();
    B_Fechar = botao(QStringLiteral("B_Fechar"), QStringLiteral("Fechar"));
    layout->addLayout(botoes);
    connect(B_EnviarCFe, &QPushButton::clicked, this, [this] { enviarCFeClick(); });
    connect(B_ReenviarCFe, &QPushButton::clicked, this, [this] { reenviarCFeClick(); });
    connect(B_CancelarCFe, &QPushButton::clicked, this, [this] { cancelarCFeClick(); });
    connect(B_EnviarNFCe, &QPushButton::clicked, this, [this] { enviarNFCeClick(); });
    connect(B_ResolverNFCe, &QPushButton::clicked, this, [this] { resolverNFCeClick(); });
    connect(B_CancelarNFCe, &QPushButton::clicked, this, [this] { cancelarNFCeClick(); });
    connect(B_ImprimirNFCe, &QPushButton::clicked, this, [this] { imprimirNFCeClick(); });
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(gridCupons, &QTableWidget::currentCellChanged, this, [this] { atualizarBotoes(); });

    // The manager window the point of sale drives, never shown here.
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, empresa);
    janela_ = dynamic_cast<TF_eDoc*>(ref.janela());
    if (!janela_) throw Exception(QStringLiteral("O gerenciador e-Doc da empresa não está disponível."));
    if (auto* local = dynamic_cast<TF_eDoc_Nativo*>(janela_.data())) {
        nfce_ = &local->cupons();
    } else {
        proprio_ = std::make_unique<TEDocNFCe>(*janela_);
        nfce_ = proprio_.get();
    }
    nfce_->setarParametrosEDocNFCe(empresa, tcDBE, oePDV, pdv);
    atualizarCupons();
}

TF_CuponsPDV::~TF_CuponsPDV() {
    nfce_ = nullptr;
    proprio_.reset();
    if (janela_) delete janela_.data();
}

void TF_CuponsPDV::atualizarCupons() {
    const double atual = cupomSelecionado();
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT C.ID_CUPOM, C.NUMERO_CUPOM, M.CODIGO MODELO,"
                          "       SUBSTR(ZELTA_PDV.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO,"
                          "       C.VALOR_TOTAL, C.CHAVE_ACESSO"
                          "  FROM ZELTA_PDV.CUPOM C, ZELTA_PDV.MODELO_DOCUMENTO_EFD M"
                          " WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = C.ID_MODELO_DOCUMENTO_EFD"
                          "   AND C.CODIGO_EMPRESA = :EMPRESA AND C.SEQUENCIAL_PDV = :PDV"
                          " ORDER BY C.NUMERO_CUPOM"),
           {{QStringLiteral("EMPRESA"), empresa_}, {QStringLiteral("PDV"), pdv_}});
    gridCupons->setRowCount(0);
    for (q.first(); !q.eof(); q.next()) {
        const int linha = gridCupons->rowCount();
        gridCupons->insertRow(linha);
        const QStringList valores{q.fieldByName("ID_CUPOM").asString(),
                                  q.fieldByName("NUMERO_CUPOM").asString(),
                                  q.fieldByName("MODELO").asString(),
                                  q.fieldByName("SITUACAO").asString(),
                                  QLocale(QLocale::Portuguese, QLocale::Brazil)
                                      .toString(q.fieldByName("VALOR_TOTAL").asFloat(), 'f', 2),
                                  q.fieldByName("CHAVE_ACESSO").asString()};
        for (int c = 0; c < valores.size(); ++c) gridCupons->setItem(linha, c, new QTableWidgetItem(valores[c]));
    }
    if (!selecionarCupom(atual) && gridCupons->rowCount() > 0) {
        gridCupons->selectRow(0);
        gridCupons->setCurrentCell(0, 0);
    }
    atualizarBotoes();
}

void TF_CuponsPDV::atualizarBotoes() {
    const int linha = gridCupons->currentRow();
    const bool algum = linha >= 0 && gridCupons->item(linha, 2);
    const bool sat = algum && gridCupons->item(linha, 2)->text() == u"59";
    for (QPushButton* b : {B_EnviarCFe, B_ReenviarCFe, B_CancelarCFe}) b->setEnabled(sat);
    for (QPushButton* b : {B_EnviarNFCe, B_ResolverNFCe, B_CancelarNFCe, B_ImprimirNFCe}) b->setEnabled(algum && !sat);
}

QString TF_CuponsPDV::chaveSelecionada() const {
    const int linha = gridCupons->currentRow();
    return linha >= 0 && gridCupons->item(linha, 5) ? gridCupons->item(linha, 5)->text() : QString();
}

bool TF_CuponsPDV::pedeMotivo(QString& motivo) {
    return ui::Dialogs::inputQuery(QStringLiteral("Cancelamento do cupom"), QStringLiteral("Motivo do cancelamento:"),
                                   motivo) &&
           !motivo.trimmed().isEmpty();
}

double TF_CuponsPDV::cupomSelecionado() const {
    const int linha = gridCupons->currentRow();
    if (linha < 0 || !gridCupons->item(linha, 0)) return 0;
    return gridCupons->item(linha, 0)->text().toDouble();
}

bool TF_CuponsPDV::selecionarCupom(double idCupom) {
    for (int i = 0; i < gridCupons->rowCount(); ++i)
        if (gridCupons->item(i, 0)->text().toDouble() == idCupom && idCupom != 0) {
            gridCupons->selectRow(i);
            gridCupons->setCurrentCell(i, 0);
            return true;
        }
    return false;
}

void TF_CuponsPDV::executa(const std::function<void()>& acao) {
    if (cupomSelecionado() == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Selecione um cupom."), ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        acao();
    } catch (const Abort&) {
        // Already told.
    } catch (const Exception& e) {
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtError, ui::mbOK);
    }
    atualizarCupons();
}

void TF_CuponsPDV::enviarCFeClick() {
    executa([this] {
        TRetornoManager retorno;
        nfce_->EnviarCFeSAT(mmFita, TFormaEmissao{}, retorno, TeCFE, cupomSelecionado());
    });
}

void TF_CuponsPDV::reenviarCFeClick() {
    executa([this] { nfce_->ReenviarCFe(mmFita, TFormaEmissao{}, TeCFE, UsuarioAtual(), cupomSelecionado()); });
}

void TF_CuponsPDV::cancelarCFeClick() {
    executa([this] {
        const double cupom = cupomSelecionado();
        const QString chave = gridCupons->item(gridCupons->currentRow(), 5)->text();
        QString motivo;
        if (!pedeMotivo(motivo)) return;
        nfce_->CancelarCFe(chave, motivo.trimmed(), TeCFE, UsuarioAtual(), *mmFita, cupom);
    });
}

void TF_CuponsPDV::enviarNFCeClick() {
    executa([this] { nfce_->EnviarNFCe(mmFita, TFormaEmissao{}, teNFCE, cupomSelecionado()); });
}

void TF_CuponsPDV::resolverNFCeClick() {
    executa([this] {
        QString resposta;
        nfce_->ResolverNFCe(chaveSelecionada(), mmFita, resposta, teNFCE, cupomSelecionado());
    });
}

void TF_CuponsPDV::cancelarNFCeClick() {
    executa([this] {
        const double cupom = cupomSelecionado();
        QString motivo;
        if (!pedeMotivo(motivo)) return;
        nfce_->CancelarNFCe(chaveSelecionada(), motivo.trimmed(), teNFCE, UsuarioAtual(), mmFita, cupom);
    });
}

void TF_CuponsPDV::imprimirNFCeClick() {
    executa([this] { nfce_->ImprimirNFCe(chaveSelecionada(), mmFita); });
}

void ExecutaCuponsPDV(int empresa, double pdv) {
    TF_CuponsPDV janela(empresa, pdv);
    ui::ModalRunner::current().run(janela);
}

} // namespace zelta
