/*
 * Builds the layout description of a full-style certificate or guide and prints it from report
 * rows. At set-up time, RodapeCompleto lists the foot cells and DescricaoCompleta turns them into
 * a sheet band whose position tables live in the member. At print time, ImprimeCertificadoCompleto
 * asks a FonteCompleta for the edible test, picks one of the member's two descriptions, loads the
 * rows and binds the source's methods as callbacks for the layout engine. FonteJanela is the
 * source over the certificate window: it merges typed edits, member switches and row values, and
 * marks lots while lines print. The calls must keep the order comestivel(), inicia(), printing,
 * conclui().
 */
#include "layouts/certificates/U_CertificadoCompleto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/core/Decimal.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

constexpr int kLargura = 120;
// Not a column of the report: ImprimeCertificadoCompleto adds it to each row, and
// DescricaoCompleta names it as the observation column. Both sides must use this same key.
const QString kObservacao = QStringLiteral("OBSERVACAO_FOLHA");
// These two names tie the hooks set in DescricaoCompleta to the callbacks registered in
// ImprimeCertificadoCompleto.
const QString kMarcaLote = QStringLiteral("marcaLote");
const QString kDiversos = QStringLiteral("diversos");

// Blanks alone count as not typed. Callers that find text here then use it untrimmed.
bool preenchido(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }

// The host window as the engine's source: the order's edible test, the
// window's edits over the report's columns, the lots marked as lines print.
class FonteJanela : public FonteCompleta {
public:
    // Building the source also builds lotes_, which opens the marking transaction and throws when
    // the database is not registered, so that failure comes before the edible test.
    FonteJanela(TF_CertificadoInspecao& f, const MembroCompleto& m)
        : f_(f), m_(m), q_(f.Q_Relatorio),
          lotes_(TipoDocumentoCertificado(f.ZozazoRadioGroup1->ItemIndex()), f.NumeroDocumento, m.tagSelect,
                 m.tagUpdate) {}

    db::DataSet& relatorio() override { return q_; }
    print::RDprint& impressora() override { return f_.RDprint1; }

    bool comestivel() override {
        // A member with a page of its own sets it up before the test or once it passed.
        if (m_.pagina && m_.paginaAntesDoTeste) AplicaPagina(f_.RDprint1, *m_.pagina);
        // The edible test runs on the order the window left the report on.
        comestivel_ = TesteComestivel(EscopoComestivel::Pedido, q_.fieldByName("SEQUENCIAL_PEDIDO").value());
        if (m_.pagina && !m_.paginaAntesDoTeste) AplicaPagina(f_.RDprint1, *m_.pagina);
        return comestivel_;
    }

    // Settles the values that stay the same for the whole print. It relies on comestivel() having
    // run and on the report standing on its first row, because the fallbacks read the current row.
    void inicia() override {
        auto valor = [&](QLineEdit* e, const char* nome) {
            return preenchido(e) ? e->text() : campo(QString::fromLatin1(nome));
        };
        consignatario_ = valor(f_.edit_consignatario, "CONSIGNATARIO");
        embarcador_ = valor(f_.edit_embarcador, "EMBARCADOR");
        // The fixed shipper replaces even a typed one, but only on inedible orders and only when
        // the report carries the company column. The loop does not stop at a match, so with a
        // repeated company code the last pair wins.
        if (!comestivel_ && q_.findField(QStringLiteral("CODIGO_EMPRESA"))) {
            const int empresa = int(q_.fieldByName("CODIGO_EMPRESA").asInteger());
            for (const auto& [codigo, texto] : m_.embarcadorPorEmpresa)
                if (codigo == empresa) embarcador_ = texto;
        }
        remetente_ = valor(f_.edit_remetente, "REMETENTE");
        data_ = f_.dataEmissao();
        // A typed date wins. Otherwise dataDoRelatorio is looked at before dataDaEstacao, so with
        // both set the row's date is used.
        if (!data_.isValid())
            data_ = m_.dataDoRelatorio ? q_.fieldByName("DATA_EMISSAO").asDateTime().date()
                    : m_.dataDaEstacao ? QDate::currentDate()
                                       : DataHoraServidor().date();
        // The DIVERSOS rule starts from the report's own consignee and destination, not from the
        // typed texts.
        f_.iniciaImpressao(campo(QStringLiteral("CONSIGNATARIO")), campo(QStringLiteral("DESTINO")));
        // Guides mark once here, from the first row; an empty report has no order or product to
        // mark.
        if (!m_.marcaPorItem && !q_.eof())
            lotes_.marcaItem(q_.fieldByName("SEQUENCIAL_PEDIDO").value(), q_.fieldByName("SEQUENCIAL_PRODUTO").value());
    }

    // Memo1 and the row's certificate observation, as one text.
    QString observacao(const QVariantHash& l) override {
        // The joined text is trimmed in either case, so the switch shows only between the two
        // parts: memo "AB  " with observation "C" gives "AB   C" untrimmed and "AB C" trimmed.
        const QString memo = m_.memoSemAparar ? f_.Memo1->toPlainText() : f_.Memo1->toPlainText().trimmed();
        return (memo + u' ' + l.value(QStringLiteral("OBSERVACAO_CERTIFICADO")).toString()).trimmed();
    }

    // A query that is closed or empty counts as no, so cells under this condition stay out instead
    // of raising an error.
    bool dadosCertificado() override {
        const db::Query& v = f_.Q_Verifica_Imprime_Dados;
        return v.active() && !v.eof() && v.fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
    }

    void antesItem(const PassoFolha& p) override {
        if (m_.marcaPorItem)
            lotes_.marcaItem(p.linha.value(QStringLiteral("SEQUENCIAL_PEDIDO")),
                             p.linha.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
    }

    // The form fields are filled before the DIVERSOS check because, under METODO_C, that rule
    // takes its first values from them.
    void depoisItem(const PassoFolha& p) override {
        const QString destino = p.atual.value(QStringLiteral("DESTINO")).toString();
        f_.Consignatario_Formulario = consignatario_;
        f_.Destino_Formulario = destino;
        f_.Total_Formulario_Qtde = core::Decimal::fromVariant(p.somas.value(QStringLiteral("QUANTIDADE")));
        f_.Total_Formulario_Peso = core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO")));
        f_.VerificaDiversosCertificado(
            p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(), destino,
            LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"));
    }

    // The marks of the print stand only once every page went to the job.
    void conclui() override { lotes_.conclui(); }

    // A foot cell's value over the row the run stands on: the one about to
    // print at a page change, the last one at the end.
    QVariant campo(const QVariantHash& l, const QString& c) override {
        // A column the row lacks reads as empty text here, unlike the final fallback, which
        // throws.
        const auto linha = [&l](const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); };
        const bool transf = f_.CheckBox2->isChecked();
        if (c == u"NOTAS") return f_.edit_notas->text().isEmpty() ? linha("NOTAS") : f_.edit_notas->text();
        if (c == u"SERIE") return f_.edSerie->text();
        // Only the exact text "0" blanks the cell; "5" and "8" print as "5 8".
        if (c == u"GRAUS")
            return f_.edGrau1->text() == QStringLiteral("0") ? QString() : f_.edGrau1->text() + u' ' + f_.edGrau2->text();
        if (c == u"PONTO_EMBARQUE") return transf ? f_.edtPontoEmbarque->text() : linha("PONTO_EMBARQUE");
        if (c == u"REMETENTE")
            return transf ? f_.edtRemetente->text() : m_.remetenteFixo.isEmpty() ? remetente_ : m_.remetenteFixo;
        if (c == u"MARCA") return transf ? f_.edtMarca->text() : linha("MARCA");
        // The three names let a layout put typed and report consignees in different cells. With
        // "ABC" typed, CONSIGNATARIO and CONSIGNATARIO_DIGITADO give "ABC" and
        // CONSIGNATARIO_RELATORIO is blank. With nothing typed, CONSIGNATARIO_DIGITADO is blank
        // and the other two give "DIVERSOS" or the cut name.
        if (c == u"CONSIGNATARIO" || c == u"CONSIGNATARIO_DIGITADO" || c == u"CONSIGNATARIO_RELATORIO") {
            const QString digitado = f_.edit_consignatario->text();
            if (!digitado.isEmpty()) return c == u"CONSIGNATARIO_RELATORIO" ? QString() : corta(digitado);
            if (c == u"CONSIGNATARIO_DIGITADO") return QString();
            return f_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : corta(consignatario_);
        }
        if (c == u"ORIGEM") {
            if (transf)
                return f_.edtEstabelecimentoOrigem->text();
            // The row's establishment comes first. Only when it is empty does a SIF number stand
            // in, typed if the member allows it and otherwise the row's.
            const QString origem = linha("ESTABELECIMENTO_ORIGEM");
            if (!origem.isEmpty())
                return origem;
            const bool digitado = !m_.origemSifDaLinha && preenchido(f_.EdtSIF);
            return QStringLiteral("SIF - ") + (digitado ? f_.EdtSIF->text() : linha("SIF"));
        }
        if (c == u"EMBARCADOR") return transf ? f_.edtEmbarcador->text() : embarcador_;
        if (c == u"PLACA") {
            // The lookup is made in upper case, and a plate column missing from the row stops the
            // print instead of leaving a bare "ROD: ".
            if (!l.contains(m_.campoPlaca.toUpper()))
                throw Exception(QStringLiteral("Campo não encontrado no relatório: %1").arg(m_.campoPlaca));
            return QStringLiteral("ROD: ") + l.value(m_.campoPlaca.toUpper()).toString();
        }
        if (c == u"DESTINO") return f_.destino(f_.edit_destino->text(), linha("DESTINO"));
        if (c == u"DESTINO_DIGITADO") return f_.edit_destino->text();
        // Blank as soon as a destination is typed, so this cell and DESTINO_DIGITADO never both
        // print a text.
        if (c == u"DESTINO_RELATORIO")
            return f_.edit_destino->text().isEmpty() ? f_.destino(QString(), linha("DESTINO")) : QString();
        if (c == u"HORA_LACRE")
            return f_.temHoraLacre() ? f_.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"))
                                     : m_.semHoraLacre;
        if (c == u"VIAS") return f_.edVias->value() > 0 ? Picture(QStringLiteral("00"), f_.edVias->value()) : QString();
        if (c == u"CIDADE") return AlinhaDireita(f_.Q_Empresa.fieldByName("CIDADE").asString(), 30);
        if (c == u"DIA") return data_.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(data_.month());
        if (c == u"ANO") return data_.toString(m_.anoCurto ? QStringLiteral("yy") : QStringLiteral("yyyy"));
        // The workstation's date, whatever issue date was typed or taken from the report.
        const QDate hoje = QDate::currentDate();
        if (c == u"DIA_HOJE") return hoje.toString(QStringLiteral("dd"));
        if (c == u"MES_HOJE") return MesExtenso(hoje.month());
        if (c == u"ANO_HOJE") return hoje.toString(m_.anoCurto ? QStringLiteral("yy") : QStringLiteral("yyyy"));
        // Plain row columns end here, such as NUMERO_LACRE of RodapeCompleto. A misspelt cell name
        // throws instead of printing blank.
        if (!l.contains(c)) throw Exception(QStringLiteral("Campo não encontrado no relatório: %1").arg(c));
        return l.value(c);
    }

private:
    QString campo(const QString& nome) { return q_.fieldByName(nome).asString(); }
    QString corta(const QString& texto) const {
        return m_.corteConsignatario > 0 ? texto.left(m_.corteConsignatario) : texto;
    }

    TF_CertificadoInspecao& f_;
    // Held by reference, so the member must outlive the print.
    const MembroCompleto& m_;
    db::DataSet& q_;
    MarcacaoLotes lotes_;
    QString consignatario_, embarcador_, remetente_;
    QDate data_;
    bool comestivel_ = true;
};

} // namespace

Posicao CelulaRodape(int linha, int coluna, const char* campo, const QString& quando) {
    // The parties' names and the destination stand in the last cell of their
    // line: a long name prints up to the sheet's edge.
    const QString nome = QString::fromLatin1(campo);
    return {linha, coluna, nome, {}, print::comp17, quando, false, PosicaoDeParte(nome)};
}

// PESO_FOLHA and QUANTIDADE_FOLHA are placeholders that FonteJanela::campo does not resolve
// itself; DescricaoCompleta takes them out and makes sheet totals of them. A foot used without
// that step would look for them in the row.
std::vector<Posicao> RodapeCompleto(const int (&l)[8], const ColunasRodape& c) {
    return {CelulaRodape(l[0], c.notas, "NOTAS"),
            CelulaRodape(l[0], c.serie, "SERIE"),
            CelulaRodape(l[0], c.peso, "PESO_FOLHA"),
            CelulaRodape(l[0], c.quantidade, "QUANTIDADE_FOLHA"),
            CelulaRodape(l[0], c.graus, "GRAUS"),
            CelulaRodape(l[1], c.pontoEmbarque, "PONTO_EMBARQUE"),
            CelulaRodape(l[1], c.remetente, "REMETENTE"),
            CelulaRodape(l[2], c.marca, "MARCA"),
            CelulaRodape(l[2], c.consignatario, "CONSIGNATARIO"),
            CelulaRodape(l[3], c.origem, "ORIGEM"),
            CelulaRodape(l[3], c.embarcador, "EMBARCADOR"),
            CelulaRodape(l[4], c.placa, "PLACA"),
            CelulaRodape(l[4], c.destino, "DESTINO"),
            CelulaRodape(l[5], c.hora, "HORA_LACRE"),
            CelulaRodape(l[5], c.lacre, "NUMERO_LACRE"),
            CelulaRodape(l[6], c.vias, "VIAS"),
            CelulaRodape(l[7], c.cidade, "CIDADE"),
            CelulaRodape(l[7], c.dia, "DIA"),
            CelulaRodape(l[7], c.mes, "MES"),
            CelulaRodape(l[7], c.ano, "ANO")};
}

DescricaoLayout DescricaoCompleta(MembroCompleto& membro, int F, int P, std::array<int, 4> colunasItem,
                                  std::vector<Posicao> rodape, int largura) {
    // The sheet's own totals, at the weight and quantity cells of the first foot row.
    std::vector<Posicao> somas;
    // erase() returns the next cell, so the iterator advances only when a cell is kept. Each total
    // keeps the placeholder's row, column and condition.
    for (auto it = rodape.begin(); it != rodape.end();) {
        if (it->conteudo == u"PESO_FOLHA") {
            somas.push_back({it->linha,
                             it->coluna,
                             QStringLiteral("PESO"),
                             {mascara("#,##0.000"), alinhaDireita(15)},
                             print::comp17,
                             it->quando});
            it = rodape.erase(it);
        } else if (it->conteudo == u"QUANTIDADE_FOLHA") {
            somas.push_back({it->linha,
                             it->coluna,
                             QStringLiteral("QUANTIDADE"),
                             {mascara("#,##0.00"), alinhaDireita(10)},
                             print::comp17,
                             it->quando});
            it = rodape.erase(it);
        } else {
            ++it;
        }
    }
    membro.tabelas.push_back({
        {0, colunasItem[0], QStringLiteral("DESCRICAO"), {}, print::comp17, {}, true},
        {0, colunasItem[1], QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, print::comp17, {}, true},
        {0,
         colunasItem[2],
         QStringLiteral("QUANTIDADE"),
         {mascara("#,##0.00"), alinhaDireita(10)},
         print::comp17,
         {},
         true},
        {0, colunasItem[3], QStringLiteral("NATUREZA_VOLUME"), {}, print::comp17, {}, true},
    });
    // The span points at the inner vector's own buffer. The later push_back calls may move the
    // inner vectors but not their buffers, so it stays valid; changing the size of a stored table
    // afterwards would break it.
    const std::span<const Posicao> item = membro.tabelas.back();
    membro.tabelas.push_back(std::move(rodape));
    const std::span<const Posicao> celulas = membro.tabelas.back();
    membro.tabelas.push_back(std::move(somas));
    const std::span<const Posicao> totais = membro.tabelas.back();

    DescricaoLayout d;
    d.pagina = PaginaLayout{51, 156, print::Seis, print::S17cpp, {}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.tipos = {{{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = F;
    folha.linhas = P;
    // These names must match the contents of the cells in totais, which print the sums gathered
    // per sheet.
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.coluna = colunasItem[0];
    folha.fontes = print::comp17;
    folha.risco = QString(largura, u'x');
    folha.colunaObservacao = kObservacao;
    folha.larguraObservacao = largura;
    // The same ceiling as in LinhasObservacao; change both together.
    folha.maximoObservacao = 8;
    // The feet are split by source: the first group is answered by FonteCompleta::campo, the
    // second by the sheet's sums.
    folha.rodapes = {{kFonteCertificado, celulas}, {kFonteFolha, totais}};
    folha.antesLinha = kMarcaLote;
    folha.depoisLinha = kDiversos;
    banda.folha = folha;
    d.banda = banda;
    return d;
}

// Rounds up to whole lines: 1 and 120 characters take one line, 121 take two, and 961 would take
// nine but are held at eight. The limit applies before the cast, so a huge length cannot overflow
// the int.
int LinhasObservacao(qsizetype comprimento) {
    if (comprimento <= 0)
        return 0;
    return static_cast<int>(std::min<qsizetype>(8, (comprimento + kLargura - 1) / kLargura));
}

void ImprimeCertificadoCompleto(FonteCompleta& fonte, const MembroCompleto& membro) {
    db::DataSet& q = fonte.relatorio();
    // The test comes first because it may abort the print. The description is copied since columns
    // are added to it below and the member is const; the copy's spans still read the member's
    // tables.
    DescricaoLayout d = fonte.comestivel() ? membro.comestivel : membro.naoComestivel;
    d.colunas.insert(QStringLiteral("itens"), ColunasDoConjunto(q, {kObservacao}));
    // inicia() reads the current row, so the cursor must be back on the first one.
    q.first();
    fonte.inicia();
    LinhasLayout rows = LinhasDoConjunto(q);
    // Computed for each row before printing, so the engine can treat the observation like any
    // other column.
    for (QVariantHash& l : rows) l.insert(kObservacao, fonte.observacao(l));

    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("itens"), [&rows] { return rows; });
    dados.camposLinha.insert(kFonteCertificado,
                             [&fonte](const QVariantHash& l, const QString& c) { return fonte.campo(l, c); });
    dados.condicoes.insert(kDadosCertificado, [&fonte] { return fonte.dadosCertificado(); });
    dados.ganchosLinha.insert(kMarcaLote, [&fonte](const PassoFolha& p) { fonte.antesItem(p); });
    dados.ganchosLinha.insert(kDiversos, [&fonte](const PassoFolha& p) { fonte.depoisItem(p); });
    VerificaDescricao(QStringLiteral("U_CertificadoCompleto"), d);
    ImprimeDescricao(fonte.impressora(), d, dados);
    // Reached only when printing returned without an exception; otherwise the source never
    // confirms its marks.
    fonte.conclui();
}

// The source, and with it the marking transaction, lives only for this call, so each print has its
// own.
void ImprimeCertificadoCompleto(TF_CertificadoInspecao& f, const MembroCompleto& membro) {
    FonteJanela fonte(f, membro);
    ImprimeCertificadoCompleto(fonte, membro);
}

} // namespace zelta::layouts
