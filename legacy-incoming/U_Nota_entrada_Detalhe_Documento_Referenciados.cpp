// The dialog of one reference of an earlier incoming invoice: a page per
// kind of document, each finding the document and filling the row, every
// typed value bound through the shared searches.
#include "legacy-incoming/U_Nota_entrada_Detalhe_Documento_Referenciados.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "frame/PintaCampo.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace dr = detalhe_entrada;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// An edit of the row's field with its caption; read-only ones only show.
ui::DBEdit* campoLinha(QWidget* pai, QFormLayout* f, db::DataSource* fonte, const char* nome, const char* campo,
                       const char* titulo, bool somenteLeitura = false) {
    auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), pai), fonte, campo);
    if (somenteLeitura) {
        e->setDataReadOnly(true);
        e->setEnabled(false);
        PintaCampo(e, false);
    }
    f->addRow(QString::fromUtf8(titulo), e);
    return e;
}

ui::DBText* rotulo(QWidget* pai, QFormLayout* f, db::DataSource* fonte, const char* campo, const char* titulo) {
    auto* t = LigaCampo(new ui::DBText(QStringLiteral("DBText") + QString::fromLatin1(campo), pai), fonte, campo);
    f->addRow(QString::fromUtf8(titulo), t);
    return t;
}

} // namespace

TF_Nota_entrada_Detalhe_Documento_Referenciados::TF_Nota_entrada_Detalhe_Documento_Referenciados(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid5(detalhe),
      Q_modeloDocumentoFiscal(DataBaseName(), QStringLiteral("Q_modeloDocumentoFiscal")),
      DS_modeloDocumentoFiscal(QStringLiteral("DS_modeloDocumentoFiscal"), &Q_modeloDocumentoFiscal),
      detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_entrada_Detalhe_Documento_Referenciados"));
    setCaption(QStringLiteral("Detalhes Documentos Relacionados"));
    MainTable = &detalhe->q_DocumentosRelacionados;
    // The list's storage rules read the open dialog.
    detalhe->F_Documento_Referenciados = this;
    pc_Notas = new ui::PageControl(QStringLiteral("pc_Notas"), this);
    ts_nota_entrada = pc_Notas->addPage(QStringLiteral("ts_nota_entrada"), QStringLiteral("Nota Entrada"));
    ts_nota_saida = pc_Notas->addPage(QStringLiteral("ts_nota_saida"), QStringLiteral("Nota Saída"));
    TabNFP = pc_Notas->addPage(QStringLiteral("TabNFP"), QStringLiteral("Recebimento de Gado"));
    TabNP = pc_Notas->addPage(QStringLiteral("TabNP"), QStringLiteral("Nota Fiscal Produtor"));
    TabCTe = pc_Notas->addPage(QStringLiteral("TabCTe"), QStringLiteral("CT-e"));
    MontaNotaEntrada();
    MontaNotaSaida();
    MontaRecebimento();
    MontaNotaProdutor();
    MontaCte();
    pc_Notas->onChange = [this](QObject* s) { pc_NotasChange(s); };
    ClientLayout()->addWidget(pc_Notas, 1);
    resize(620, 360);
    fireCreate();
    // The placeholder of a load written whole goes with the save that wrote the load.
    OnCommit = [this](bool exclusao) {
        if (exclusao || !estado_.romaneioExpandido) return;
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                       "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :ID AND NVL(NOTA_SAIDA_RELACIONADA, 0) = 0"));
        q.paramByName(QStringLiteral("ID")).setValue(linha().fieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").value());
        q.execSql();
    };
}

// ---- Layout ------------------------------------------------------------------

namespace {

// A code edit of the row with its search button on one line; F3 clicks it.
template <class Janela>
std::pair<ui::DBEdit*, ui::SpeedButton*> comPesquisa(Janela* janela, QWidget* pai, QFormLayout* f, db::DataSource* fonte,
                                                      const char* nome, const char* campo, const char* titulo,
                                                      const char* nomeBotao, void (Janela::*clique)(QObject*)) {
    auto* e = LigaCampo(new ui::DBEdit(QString::fromLatin1(nome), pai), fonte, campo);
    auto* b = new ui::SpeedButton(QString::fromLatin1(nomeBotao), QStringLiteral("..."), pai);
    ui::bindClick(b, janela, clique);
    ui::bindKeyDown(e, janela, [b](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && b->isEnabled()) {
            tecla = 0;
            ui::performClick(b);
        }
    });
    auto* linha = new QHBoxLayout;
    linha->addWidget(e);
    linha->addWidget(b);
    linha->addStretch(1);
    f->addRow(QString::fromUtf8(titulo), linha);
    return {e, b};
}

using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados;

} // namespace

void Dialogo::MontaNotaEntrada() {
    db::DataSource* fonte = &detalhe_->DS_DocumentosRelacionados;
    QWidget* p = ts_nota_entrada;
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Empresa"), LigaCampo(new ui::DBText(QStringLiteral("DBTextEmpresaNE"), p), &detalhe_->lista()->DS_Nota_Entrada,
                                                   "RAZAO_SOCIAL_EMPRESA"));
    std::tie(edt_fornecedor_cliente_ne, b_fornecedor_cliente_ne) =
        comPesquisa(this, p, f, fonte, "edt_fornecedor_cliente_ne", "CODIGO_FORNECEDOR", "CNPJ Fornecedor/Cliente",
                    "b_fornecedor_cliente_ne", &Dialogo::b_fornecedor_cliente_neClick);
    rotulo(p, f, fonte, "CLIENTE_FORNECEDOR", "Fornecedor/Cliente");
    std::tie(edt_numero_nota_ne, b_nota_ne) = comPesquisa(this, p, f, fonte, "edt_numero_nota_ne", "NUMERO_DOCUMENTO", "Número Nota",
                                                         "b_nota_ne", &Dialogo::b_nota_neClick);
    campoLinha(p, f, fonte, "DBEditEspecieNE", "ESPECIE", "Espécie", true);
    campoLinha(p, f, fonte, "DBEditSerieNE", "SERIE", "Série", true);
    campoLinha(p, f, fonte, "DBEditChaveNE", "CHAVE_ACESSO", "Chave de Acesso", true)->setMinimumWidth(360);
    rotulo(p, f, fonte, "DATA_ENTRADA", "Data Entrada");
    DBEditValorRateio = LigaCampo(new ui::DBEdit(QStringLiteral("DBEditValorRateio"), p), fonte, "VALOR_RATEIO");
    LabelValorRateio = new QLabel(QStringLiteral("Valor Rateio"), p);
    LabelValorRateio->setObjectName(QStringLiteral("LabelValorRateio"));
    f->addRow(LabelValorRateio, DBEditValorRateio);
    ui::bindEnter(edt_fornecedor_cliente_ne, this, &Dialogo::edt_fornecedor_cliente_neEnter);
    ui::bindExit(edt_fornecedor_cliente_ne, this, &Dialogo::edt_fornecedor_cliente_neExit);
    ui::bindEnter(edt_numero_nota_ne, this, &Dialogo::edt_numero_nota_neEnter);
    ui::bindExit(edt_numero_nota_ne, this, &Dialogo::edt_numero_nota_neExit);
}

void Dialogo::MontaNotaSaida() {
    db::DataSource* fonte = &detalhe_->DS_DocumentosRelacionados;
    QWidget* p = ts_nota_saida;
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Empresa"), LigaCampo(new ui::DBText(QStringLiteral("DBTextEmpresaNS"), p), &detalhe_->lista()->DS_Nota_Entrada,
                                                   "RAZAO_SOCIAL_EMPRESA"));
    std::tie(edt_romaneio_ns, b_romaneio_ns) = comPesquisa(this, p, f, fonte, "edt_romaneio_ns", "SEQUENCIAL_ROMANEIO", "Romaneio",
                                                           "b_romaneio_ns", &Dialogo::b_romaneio_nsClick);
    std::tie(edt_numero_nota_ns, b_nota_ns) = comPesquisa(this, p, f, fonte, "edt_numero_nota_ns", "NUMERO_DOCUMENTO", "Número Nota",
                                                         "b_nota_ns", &Dialogo::b_nota_nsClick);
    rotulo(p, f, fonte, "CLIENTE_FORNECEDOR", "Cliente");
    campoLinha(p, f, fonte, "DBEditEspecieNS", "ESPECIE", "Espécie", true);
    campoLinha(p, f, fonte, "DBEditSerieNS", "SERIE", "Série", true);
    campoLinha(p, f, fonte, "DBEditChaveNS", "CHAVE_ACESSO", "Chave de Acesso", true)->setMinimumWidth(360);
    ui::bindEnter(edt_romaneio_ns, this, &Dialogo::edt_romaneio_nsEnter);
    ui::bindExit(edt_romaneio_ns, this, &Dialogo::edt_romaneio_nsExit);
    ui::bindEnter(edt_numero_nota_ns, this, &Dialogo::edt_numero_nota_nsEnter);
    ui::bindExit(edt_numero_nota_ns, this, &Dialogo::edt_numero_nota_nsExit);
}

void Dialogo::MontaRecebimento() {
    db::DataSource* fonte = &detalhe_->DS_DocumentosRelacionados;
    QWidget* p = TabNFP;
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Empresa"), LigaCampo(new ui::DBText(QStringLiteral("DBTextEmpresaRG"), p), &detalhe_->lista()->DS_Nota_Entrada,
                                                   "RAZAO_SOCIAL_EMPRESA"));
    std::tie(edtforn, b_forn) =
        comPesquisa(this, p, f, fonte, "edtforn", "CODIGO_FORNECEDOR", "Fornecedor", "b_forn", &Dialogo::b_fornClick);
    rotulo(p, f, fonte, "DESCRICAO_FORNECEDOR", "Razão Social");
    std::tie(EDTnfp, b_nfp) =
        comPesquisa(this, p, f, fonte, "EDTnfp", "ID_NOTA_FISCAL_PRODUTOR", "Nota Produtor", "b_nfp", &Dialogo::b_nfpClick);
    rotulo(p, f, fonte, "DESCRICAO_NOTA", "Nota");
    std::tie(edtRecebimento, b_recebimento) = comPesquisa(this, p, f, fonte, "edtRecebimento", "ID_RECEBIMENTO_GADO", "Recebimento",
                                                          "b_recebimento", &Dialogo::b_recebimentoClick);
    DBEditSerieNFP = campoLinha(p, f, fonte, "DBEditSerieNFP", "SERIE", "Série", true);
    DBEditValorNFP = campoLinha(p, f, fonte, "DBEditValorNFP", "VALOR_TOTAL", "Valor", true);
    rotulo(p, f, fonte, "VALOR_FRETE", "Valor Frete");
    ui::bindExit(edtforn, this, &Dialogo::edtfornExit);
    ui::bindExit(EDTnfp, this, &Dialogo::EDTnfpExit);
    ui::bindExit(edtRecebimento, this, &Dialogo::edtRecebimentoExit);
}

void Dialogo::MontaNotaProdutor() {
    db::DataSource* fonte = &detalhe_->DS_DocumentosRelacionados;
    QWidget* p = TabNP;
    auto* f = new QFormLayout(p);
    QStringList modelos;
    for (const dr::ModeloDocumentoFiscal& m : dr::ModelosDocumentoFiscal())
        modelos << QStringLiteral("SELECT %1 MODELO_DOCUMENTO_FISCAL, '%2' DESCRICAO FROM DUAL").arg(m.chave).arg(S(m.descricao));
    Q_modeloDocumentoFiscal.sql().setText(modelos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"));
    DBLookupComboBox1 = LigaCampo(new ui::DBLookupComboBox(QStringLiteral("DBLookupComboBox1"), p), fonte, "NP_MODELO_DOCUMENTO_FISCAL");
    DBLookupComboBox1->keyField = QStringLiteral("MODELO_DOCUMENTO_FISCAL");
    DBLookupComboBox1->listField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->setListSource(&DS_modeloDocumentoFiscal);
    DBLookupComboBox1->onCloseUp = [this](QObject* s) { ui::runGuarded(this, [&] { DBLookupComboBox1CloseUp(s); }); };
    ui::bindExit(DBLookupComboBox1, this, &Dialogo::DBLookupComboBox1CloseUp);
    f->addRow(QStringLiteral("Modelo"), DBLookupComboBox1);
    DBComboBox1 = LigaCampo(new ui::DBComboBox(QStringLiteral("DBComboBox1"), p), fonte, "ESPECIE");
    DBComboBox1->addItems({QStringLiteral("NF"), QStringLiteral("NFe"), QStringLiteral("NFP"), QStringLiteral("GTA")});
    DBComboBox1->setEnabled(false);
    f->addRow(QStringLiteral("Espécie"), DBComboBox1);
    DBEdit10ChaveAcesso = campoLinha(p, f, fonte, "DBEdit10ChaveAcesso", "CHAVE_ACESSO", "Chave de Acesso");
    DBEdit10ChaveAcesso->setMinimumWidth(360);
    DBEdit1 = campoLinha(p, f, fonte, "DBEdit1", "NUMERO_DOCUMENTO", "Número");
    DBEdit1->setMaxLength(9);
    DBEdit8 = campoLinha(p, f, fonte, "DBEdit8", "SERIE", "Série");
    // The series is kept in capitals as it is typed.
    connect(DBEdit8, &QLineEdit::textEdited, DBEdit8, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = DBEdit8->cursorPosition();
            DBEdit8->setText(t.toUpper());
            DBEdit8->setCursorPosition(cursor);
        }
    });
    std::tie(DBEdit2, b_pecuarista) =
        comPesquisa(this, p, f, fonte, "DBEdit2", "CODIGO_ENTIDADE", "Pecuarista", "b_pecuarista", &Dialogo::b_pecuaristaClick);
    rotulo(p, f, fonte, "CLIENTE_FORNECEDOR", "Nome");
    std::tie(DBEdit3, b_propriedade) = comPesquisa(this, p, f, fonte, "DBEdit3", "NP_ID_PROPRIEDADE_RURAL", "Propriedade Rural",
                                                   "b_propriedade", &Dialogo::b_propriedadeClick);
    rotulo(p, f, fonte, "DESC_PROPRIEDADE_RURAL", "Descrição");
    ZozazoDBDateTimeEdit2 = LigaCampo(new ui::DBDateEdit(QStringLiteral("ZozazoDBDateTimeEdit2"), p), fonte, "DATA_EMISSAO");
    f->addRow(QStringLiteral("Data Emissão"), ZozazoDBDateTimeEdit2);
    ui::bindEnter(DBEdit2, this, &Dialogo::DBEdit2Enter);
    ui::bindExit(DBEdit2, this, &Dialogo::DBEdit2Exit);
    ui::bindExit(DBEdit3, this, &Dialogo::DBEdit3Exit);
}

void Dialogo::MontaCte() {
    db::DataSource* fonte = &detalhe_->DS_DocumentosRelacionados;
    QWidget* p = TabCTe;
    auto* f = new QFormLayout(p);
    std::tie(edtNumeroCTe, b_cte) = comPesquisa(this, p, f, fonte, "edtNumeroCTe", "ID_CTE", "CT-e", "b_cte", &Dialogo::b_cteClick);
    rotulo(p, f, fonte, "CLIENTE_FORNECEDOR", "Fornecedor/Cliente");
    campoLinha(p, f, fonte, "DBEditNumeroCTe", "NUMERO_DOCUMENTO", "Número", true);
    campoLinha(p, f, fonte, "DBEditEspecieCTe", "ESPECIE", "Espécie", true);
    campoLinha(p, f, fonte, "DBEditSerieCTe", "SERIE", "Série", true);
    campoLinha(p, f, fonte, "DBEditChaveCTe", "CHAVE_ACESSO", "Chave de Acesso", true)->setMinimumWidth(360);
    rotulo(p, f, fonte, "DATA_EMISSAO", "Data Emissão");
    ui::bindEnter(edtNumeroCTe, this, &Dialogo::edtNumeroCTeEnter);
    ui::bindExit(edtNumeroCTe, this, &Dialogo::edtNumeroCTeExit);
}

// ---- State ---------------------------------------------------------------------

db::DataSet& Dialogo::linha() const { return detalhe_->q_DocumentosRelacionados; }

db::DataSet& Dialogo::nota() const { return detalhe_->Cabecalho(); }

void Dialogo::escreve(const char* campo, const QVariant& valor) {
    db::DataSet& l = linha();
    if (!editando(l)) l.edit();
    l.fieldByName(campo).setValue(valor);
}

void Dialogo::limpa(std::initializer_list<const char*> campos) {
    for (const char* c : campos) escreve(c, QVariant());
}

QVariant Dialogo::codigoParte() const {
    const QVariant fornecedor = nota().fieldByName("CODIGO_FORNECEDOR").value();
    return vazio(fornecedor) ? nota().fieldByName("CODIGO_CLIENTE").value() : fornecedor;
}

dr::DialogoDocumento& Dialogo::EstadoDoDialogo() {
    ui::TabSheet* ativa = pc_Notas->activePage();
    estado_.pagina = ativa == ts_nota_saida ? dr::PaginaDocumento::NotaSaida
                     : ativa == TabNFP      ? dr::PaginaDocumento::RecebimentoGado
                     : ativa == TabNP       ? dr::PaginaDocumento::NotaProdutor
                     : ativa == TabCTe      ? dr::PaginaDocumento::Cte
                                            : dr::PaginaDocumento::NotaEntrada;
    estado_.numeroNota = estado_.pagina == dr::PaginaDocumento::NotaSaida ? edt_numero_nota_ns->text() : edt_numero_nota_ne->text();
    estado_.romaneio = edt_romaneio_ns->text();
    estado_.cte = edtNumeroCTe->text();
    estado_.emissao = linha().fieldByName("DATA_EMISSAO").asDateTime().date();
    return estado_;
}

void Dialogo::mostraSo(ui::TabSheet* pagina) {
    for (ui::TabSheet* t : pc_Notas->pages()) t->setTabVisible(t == pagina);
    pc_Notas->setActivePage(pagina);
}

void Dialogo::habilita(std::initializer_list<QWidget*> controles, bool habilitado) {
    for (QWidget* w : controles) {
        w->setEnabled(habilitado);
        if (qobject_cast<QLineEdit*>(w)) PintaCampo(w, habilitado);
    }
}

void Dialogo::FormShow(QObject* sender) {
    estado_ = {};
    result.clear();
    for (ui::TabSheet* t : pc_Notas->pages()) t->setTabVisible(false);
    db::DataSet& l = linha();
    const auto tem = [&l](const char* c) { return db::values::toInteger(l.fieldByName(c).value()) != 0; };
    const QString tipo = nota().fieldByName("TIPO_DOCUMENTOS_RELACIONADOS").asString();
    const bool nova = l.state() == db::State::Insert;
    if (!nova) {
        const bool produtor = tem("ID_NOTA_FISCAL_PRODUTOR"), entrada = tem("NOTA_ENTRADA_RELACIONADA"),
                   saida = tem("NOTA_SAIDA_RELACIONADA");
        if (produtor && !entrada && !saida) {
            mostraSo(TabNFP);
            habilita({B_Grava, B_Novo}, true);
        } else if (saida && !produtor && !entrada) {
            mostraSo(ts_nota_saida);
            habilita({B_Grava, B_Novo, edt_romaneio_ns, edt_numero_nota_ns, b_romaneio_ns, b_nota_ns}, false);
        } else if (entrada && !produtor && !saida) {
            mostraSo(ts_nota_entrada);
            habilita({B_Novo, edt_fornecedor_cliente_ne, edt_numero_nota_ne, b_fornecedor_cliente_ne, b_nota_ne}, false);
        } else if (tipo == QLatin1String("NP")) {
            mostraSo(TabNP);
            habilita({B_Grava, B_Novo}, true);
        }
    } else {
        for (ui::TabSheet* t : {ts_nota_entrada, ts_nota_saida, TabNFP}) t->setTabVisible(true);
        pc_Notas->setActivePage(ts_nota_entrada);
        habilita({B_Grava, B_Novo, edt_romaneio_ns, edt_numero_nota_ns, edt_fornecedor_cliente_ne, edt_numero_nota_ne,
                  DBEditValorRateio, b_romaneio_ns, b_nota_ns, b_fornecedor_cliente_ne, b_nota_ne},
                 true);
        limpa({"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO"});
        if (tipo != QLatin1String("NP")) limpa({"ESPECIE"});
    }
    const bool rateio = nota().fieldByName("RATEIO_MANUAL").asInteger() == 1;
    if (tipo == QLatin1String("NE")) {
        mostraSo(ts_nota_entrada);
        LabelValorRateio->setVisible(rateio);
        DBEditValorRateio->setVisible(rateio);
    } else if (tipo == QLatin1String("NS")) {
        mostraSo(ts_nota_saida);
    } else if (tipo == QLatin1String("RG")) {
        mostraSo(TabNFP);
    } else if (tipo == QLatin1String("CT")) {
        mostraSo(TabCTe);
    } else if (tipo == QLatin1String("NP")) {
        mostraSo(TabNP);
        Q_modeloDocumentoFiscal.close();
        Q_modeloDocumentoFiscal.open();
        DBLookupComboBox1->reloadList();
        vPecuaristaOld = 0;
        DBComboBox1->setEnabled(false);
        if (nova) {
            escreve("DATA_EMISSAO", QDateTime(DataHoraServidor().date(), QTime()));
            escreve("ESPECIE", QStringLiteral("NFP"));
            escreve("NP_MODELO_DOCUMENTO_FISCAL", 4);
            habilita({DBEdit10ChaveAcesso}, false);
        } else {
            habilita({DBEdit10ChaveAcesso}, l.fieldByName("ESPECIE").asString() == QLatin1String("NFe"));
            if (!editando(l)) l.edit();
        }
    }
    if (tipo != QLatin1String("NE")) {
        LabelValorRateio->setVisible(false);
        DBEditValorRateio->setVisible(false);
    }
    FirstTabField = nullptr;
    ui::TabSheet* ativa = pc_Notas->activePage();
    QWidget* foco = ativa == ts_nota_entrada ? static_cast<QWidget*>(edt_fornecedor_cliente_ne)
                    : ativa == ts_nota_saida ? static_cast<QWidget*>(edt_romaneio_ns)
                    : ativa == TabNFP        ? static_cast<QWidget*>(edtforn)
                                             : nullptr;
    TF_DetailGrid5::FormShow(sender);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
}

void Dialogo::pc_NotasChange(QObject*) {
    estado_.notaEntrada.clear();
    estado_.notaSaida.clear();
    if (linha().state() == db::State::Insert)
        limpa({"ID_NOTA_FISCAL_PRODUTOR", "NUMERO_DOCUMENTO", "SEQUENCIAL_ROMANEIO", "CODIGO_FORNECEDOR", "SERIE", "CHAVE_ACESSO",
               "ESPECIE", "CLIENTE_FORNECEDOR", "ID_RECEBIMENTO_GADO", "DATA_ENTRADA"});
}

void Dialogo::B_NovoClick(QObject* sender) {
    ExecutaOnExit();
    Grava();
    if (estado_.romaneioExpandido) {
        close();
        return;
    }
    Novo();
    FormShow(sender);
}

QVariant Dialogo::pesquisa(const QString& sql, const QList<std::pair<QString, QVariant>>& binds, int coluna, int campoPadrao,
                           int operador) {
    if (!F_PesquisaGlobal2) F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    return F_PesquisaGlobal2->Open(sql, binds, coluna, campoPadrao, operador, pgWordSearch);
}

// ---- "Nota Entrada" ---------------------------------------------------------------

void Dialogo::edt_fornecedor_cliente_neEnter(QObject*) {
    cgc_anterior = edt_fornecedor_cliente_ne->text();
    result.clear();
}

void Dialogo::edt_fornecedor_cliente_neExit(QObject*) {
    const QString cgc = edt_fornecedor_cliente_ne->text().trimmed();
    if (cgc == cgc_anterior.trimmed()) return;
    cgc_anterior = cgc;
    escreve("CLIENTE_FORNECEDOR", QString());
    limpa({"NUMERO_DOCUMENTO", "SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
    if (!cgc.isEmpty()) escreve("CLIENTE_FORNECEDOR", dr::NomeParteCnpj(cgc));
}

void Dialogo::b_fornecedor_cliente_neClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaParteNotaEntrada();
    const QVariant cgc = pesquisa(p.sql, p.binds, 2);
    if (cgc.isNull()) return;
    cgc_anterior = edt_fornecedor_cliente_ne->text();
    escreve("CODIGO_FORNECEDOR", cgc);
    edt_fornecedor_cliente_neExit(b_fornecedor_cliente_ne);
}

void Dialogo::edt_numero_nota_neEnter(QObject*) {
    result.clear();
    seq_anterior = edt_numero_nota_ne->text();
}

void Dialogo::edt_numero_nota_neExit(QObject*) {
    const QString numero = edt_numero_nota_ne->text().trimmed();
    const QVariant notaAtual = nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (result.isNull() && !numero.isEmpty())
        result = dr::BuscaNotaEntrada(edt_fornecedor_cliente_ne->text().trimmed(), numero, notaAtual);
    if (numero == seq_anterior.trimmed()) return;
    estado_.notaEntrada = result;
    const auto n = result.isNull() ? std::nullopt : dr::LeNotaEntrada(result);
    if (!n) {
        limpa({"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_ENTRADA"});
        return;
    }
    escreve("CODIGO_FORNECEDOR", n->cnpj);
    escreve("CLIENTE_FORNECEDOR", n->nome);
    escreve("NUMERO_DOCUMENTO", n->numero);
    escreve("SERIE", n->serie);
    escreve("ESPECIE", n->especie);
    escreve("CHAVE_ACESSO", n->chaveAcesso);
    escreve("DATA_ENTRADA", n->data);
    cgc_anterior = n->cnpj.toString();
    seq_anterior = n->numero.toString();
}

void Dialogo::b_nota_neClick(QObject*) {
    const dr::PesquisaDocumento p =
        dr::PesquisaNotaEntradaRelacionavel(edt_fornecedor_cliente_ne->text(), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    const QVariant chave = pesquisa(p.sql, p.binds, 5);
    if (chave.isNull()) return;
    seq_anterior = edt_numero_nota_ne->text();
    result = chave;
    escreve("NUMERO_DOCUMENTO", chave.toString());
    edt_numero_nota_neExit(b_nota_ne);
}

// ---- "Nota Saída" -----------------------------------------------------------------

void Dialogo::edt_romaneio_nsEnter(QObject*) { rom_anterior = edt_romaneio_ns->text(); }

void Dialogo::edt_romaneio_nsExit(QObject*) {
    const QString romaneio = edt_romaneio_ns->text().trimmed();
    if (!romaneio.isEmpty() && !dr::RomaneioDoFornecedor(romaneio, codigoParte())) {
        ui::Dialogs::messageDlg(QStringLiteral("O Romaneio informado não foi transportado pela transportadora informada na nota \r"
                                               "ou não possue nenhum nota saída para o fornecedor informado na nota! Por Favor "
                                               "verifique!"),
                                ui::mtError, ui::mbOK);
        limpa({"SEQUENCIAL_ROMANEIO"});
        edt_romaneio_ns->setFocus();
        throw Abort();
    }
    if (romaneio == rom_anterior.trimmed()) return;
    rom_anterior = romaneio;
    limpa({"NUMERO_DOCUMENTO", "SERIE", "ESPECIE"});
    escreve("CLIENTE_FORNECEDOR", QString());
}

void Dialogo::b_romaneio_nsClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaRomaneiosFornecedor(codigoParte());
    const QVariant romaneio = pesquisa(p.sql, p.binds, 1);
    if (romaneio.isNull()) return;
    rom_anterior = edt_romaneio_ns->text();
    escreve("SEQUENCIAL_ROMANEIO", romaneio);
    edt_romaneio_nsExit(b_romaneio_ns);
}

void Dialogo::edt_numero_nota_nsEnter(QObject*) { seq_anterior = edt_numero_nota_ns->text(); }

void Dialogo::edt_numero_nota_nsExit(QObject*) { saiNotaSaida(false); }

void Dialogo::saiNotaSaida(bool daPesquisa) {
    const QString numero = edt_numero_nota_ns->text().trimmed();
    if (!daPesquisa && numero == seq_anterior.trimmed()) return;
    const QVariant procura = daPesquisa ? result : QVariant(numero.isEmpty() ? QVariant() : QVariant(numero));
    if (procura.isNull()) {
        limpa({"SERIE", "ESPECIE"});
        escreve("CLIENTE_FORNECEDOR", QString());
        return;
    }
    QVariant romaneio = linha().fieldByName("SEQUENCIAL_ROMANEIO").value();
    if (vazio(romaneio) && !edt_romaneio_ns->text().trimmed().isEmpty()) romaneio = edt_romaneio_ns->text().trimmed();
    const auto n = dr::LeNotaSaida(daPesquisa, procura, romaneio, codigoParte());
    // A number that finds nothing leaves the note held before.
    if (!n) return;
    estado_.notaSaida = n->chave;
    escreve("SEQUENCIAL_ROMANEIO", n->romaneio);
    escreve("NUMERO_DOCUMENTO", n->numero);
    escreve("SERIE", n->serie);
    escreve("ESPECIE", n->especie);
    escreve("CHAVE_ACESSO", n->chaveAcesso);
    escreve("CLIENTE_FORNECEDOR", n->nome);
    seq_anterior = n->numero.toString();
}

void Dialogo::b_nota_nsClick(QObject*) {
    QVariant romaneio = linha().fieldByName("SEQUENCIAL_ROMANEIO").value();
    if (vazio(romaneio)) romaneio = edt_romaneio_ns->text().trimmed();
    const dr::PesquisaDocumento p =
        dr::PesquisaNotaSaidaRelacionavel(romaneio, codigoParte(), nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    const QVariant chave = pesquisa(p.sql, p.binds, 6);
    if (chave.isNull()) return;
    result = chave;
    saiNotaSaida(true);
}

// ---- "Recebimento de Gado" ----------------------------------------------------------

void Dialogo::edtfornExit(QObject*) {
    const QString codigo = edtforn->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        escreve("CODIGO_FORNECEDOR", QStringLiteral("0"));
        escreve("DESCRICAO_FORNECEDOR", QStringLiteral("<Todos>"));
        return;
    }
    escreve("DESCRICAO_FORNECEDOR", BuscaValor(QStringLiteral("ZELTA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                               QStringLiteral("CODIGO_FORNECEDOR"), QString(), codigo));
}

void Dialogo::b_fornClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaFornecedoresTodos();
    const QVariant codigo = pesquisa(p.sql, p.binds, 1, 2);
    if (codigo.isNull()) return;
    escreve("CODIGO_FORNECEDOR", codigo.toString());
    edtfornExit(b_forn);
}

void Dialogo::EDTnfpExit(QObject*) {
    const QString texto = EDTnfp->text().trimmed();
    if (texto.isEmpty()) return;
    bool numero = false;
    const qlonglong id = texto.toLongLong(&numero);
    if (!numero) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto));
    const auto n = dr::LeNotaProdutor(id);
    if (!n) return;
    escreve("ID_NOTA_FISCAL_PRODUTOR", n->id);
    escreve("DESCRICAO_NOTA", n->numero.toString() + QStringLiteral(" - ") + n->emissao.toString(QStringLiteral("dd/MM/yyyy")));
    escreve("SERIE", n->serie);
    for (const char* c : {"VALOR_TOTAL", "VALOR_FRETE"}) linha().fieldByName(c).setAsMoney(n->valorFrete);
    if (vazio(linha().fieldByName("ID_RECEBIMENTO_GADO").value())) escreve("ID_RECEBIMENTO_GADO", n->recebimento);
    b_recebimento->setEnabled(false);
}

void Dialogo::b_nfpClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaNotasProdutorCif(
        linha().fieldByName("CODIGO_FORNECEDOR").value(), linha().fieldByName("ID_RECEBIMENTO_GADO").value(),
        nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), dr::PoliticaRecebimentoGado::ComRecebimento);
    const QVariant id = pesquisa(p.sql, p.binds, 1, 2);
    if (id.isNull()) return;
    escreve("ID_NOTA_FISCAL_PRODUTOR", id);
    EDTnfpExit(b_nfp);
}

void Dialogo::edtRecebimentoExit(QObject*) {
    if (edtRecebimento->text().trimmed().isEmpty()) return;
    escreve("VALOR_FRETE", dr::FreteRecebimento(linha().fieldByName("ID_RECEBIMENTO_GADO").value()));
}

void Dialogo::b_recebimentoClick(QObject*) {
    const dr::PesquisaDocumento p =
        dr::PesquisaRecebimentos(linha().fieldByName("ID_NOTA_FISCAL_PRODUTOR").value(), dr::PoliticaRecebimentoGado::ComRecebimento);
    const QVariant id = pesquisa(p.sql, p.binds, 1);
    if (id.isNull()) return;
    escreve("ID_RECEBIMENTO_GADO", id);
    edtRecebimentoExit(b_recebimento);
}

// ---- "Nota Fiscal Produtor" -----------------------------------------------------------

void Dialogo::DBLookupComboBox1CloseUp(QObject*) {
    const dr::ModeloDocumentoFiscal* m = dr::ModeloDocumento(linha().fieldByName("NP_MODELO_DOCUMENTO_FISCAL").value());
    const bool comChave = m && m->comChave;
    habilita({DBEdit10ChaveAcesso}, comChave);
    escreve("ESPECIE", S(m ? m->especie : "NFP"));
    if (comChave) {
        if (DBEdit10ChaveAcesso->isVisible()) DBEdit10ChaveAcesso->setFocus();
    } else if (!vazio(linha().fieldByName("CHAVE_ACESSO").value())) {
        limpa({"CHAVE_ACESSO"});
    }
}

void Dialogo::DBEdit2Enter(QObject*) { vPecuaristaOld = linha().fieldByName("CODIGO_ENTIDADE").asFloat(); }

void Dialogo::DBEdit2Exit(QObject*) {
    const double codigo = linha().fieldByName("CODIGO_ENTIDADE").asFloat();
    if (codigo == 0) {
        escreve("CLIENTE_FORNECEDOR", QString());
        return;
    }
    const auto pecuarista = dr::LePecuarista(linha().fieldByName("CODIGO_ENTIDADE").value());
    if (!pecuarista) {
        ui::Dialogs::messageDlg(QStringLiteral("O Código selecionado não é um pecuarista válido! "), ui::mtInformation, ui::mbOK);
        DBEdit2->setFocus();
        escreve("CLIENTE_FORNECEDOR", QVariant());
        return;
    }
    escreve("CLIENTE_FORNECEDOR", pecuarista->nome);
    escreve("NP_ID_ENTIDADE", pecuarista->idEntidade);
    if (linha().state() != db::State::Insert || codigo == vPecuaristaOld) return;
    vPecuaristaOld = codigo;
    if (const auto p = dr::PrimeiraPropriedade(pecuarista->idEntidade)) {
        escreve("NP_ID_PROPRIEDADE_RURAL", p->id);
        escreve("DESC_PROPRIEDADE_RURAL", p->descricao);
        return;
    }
    ui::Dialogs::messageDlg(QStringLiteral("Não existe Propriedade Rural cadastrada para o Pecuarista! "), ui::mtInformation,
                            ui::mbOK);
    DBEdit2->setFocus();
    limpa({"CLIENTE_FORNECEDOR", "DESC_PROPRIEDADE_RURAL", "NP_ID_PROPRIEDADE_RURAL"});
}

void Dialogo::b_pecuaristaClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaPecuaristas();
    const QVariant codigo = pesquisa(p.sql, p.binds, 1, 2, 3);
    if (codigo.isNull()) return;
    escreve("CODIGO_ENTIDADE", codigo);
    DBEdit2Exit(b_pecuarista);
}

void Dialogo::DBEdit3Exit(QObject*) {
    const QVariant propriedade = linha().fieldByName("NP_ID_PROPRIEDADE_RURAL").value();
    if (vazio(propriedade)) return;
    escreve("DESC_PROPRIEDADE_RURAL", dr::DescricaoPropriedade(propriedade, linha().fieldByName("NP_ID_ENTIDADE").value()));
}

void Dialogo::b_propriedadeClick(QObject*) {
    const dr::PesquisaDocumento p = dr::PesquisaPropriedades(linha().fieldByName("NP_ID_ENTIDADE").value());
    const QVariant id = pesquisa(p.sql, p.binds, 1, 2, 3);
    if (id.isNull()) return;
    escreve("NP_ID_PROPRIEDADE_RURAL", id);
    DBEdit3Exit(b_propriedade);
}

// ---- "CT-e" ----------------------------------------------------------------------------

void Dialogo::edtNumeroCTeEnter(QObject*) { seq_anterior = edtNumeroCTe->text(); }

void Dialogo::edtNumeroCTeExit(QObject*) {
    const QString texto = edtNumeroCTe->text().trimmed();
    if (texto == seq_anterior.trimmed()) return;
    seq_anterior = texto;
    if (texto.isEmpty()) {
        limpa({"SERIE", "ESPECIE", "CHAVE_ACESSO", "DATA_EMISSAO", "TIPO"});
        return;
    }
    const QVariant entidade =
        dr::EntidadeParteNota(nota().fieldByName("CODIGO_FORNECEDOR").value(), nota().fieldByName("CODIGO_CLIENTE").value());
    const auto cte = dr::LeCte(texto, entidade, nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    if (!cte) return;
    escreve("CLIENTE_FORNECEDOR", cte->nome);
    escreve("NUMERO_DOCUMENTO", cte->numero);
    escreve("SERIE", cte->serie);
    escreve("ESPECIE", cte->especie);
    escreve("CHAVE_ACESSO", cte->chaveAcesso);
    escreve("DATA_EMISSAO", cte->emissao);
    escreve("TIPO", QStringLiteral("C"));
}

void Dialogo::b_cteClick(QObject*) {
    const QVariant entidade =
        dr::EntidadeParteNota(nota().fieldByName("CODIGO_FORNECEDOR").value(), nota().fieldByName("CODIGO_CLIENTE").value());
    const dr::PesquisaDocumento p = dr::PesquisaCte(entidade, nota().fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    const QVariant id = pesquisa(p.sql, p.binds, 1);
    if (id.isNull()) return;
    seq_anterior = edtNumeroCTe->text();
    escreve("ID_CTE", id);
    edtNumeroCTeExit(b_cte);
}

} // namespace zelta
