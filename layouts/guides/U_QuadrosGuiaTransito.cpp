#include "layouts/guides/U_QuadrosGuiaTransito.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "layouts/LayoutKit.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <span>

namespace zelta::layouts {

namespace {

enum class Valor {
    Texto,         // the cell's fixed text
    Notas,         // edit_notas, else NOTAS
    Serie,
    Peso,
    Quantidade,
    Graus,
    PontoEmbarque, // transfer value or PONTO_EMBARQUE
    Remetente,
    Marca,
    Embarcador,
    Consignatario, // edit_consignatario, else "DIVERSOS", else the first consignee
    Destino,       // edit_destino, else "DIVERSOS", else DESTINO
    Origem,        // ESTABELECIMENTO_ORIGEM, else the cell's text (MARCA when none) + " - S.I.F " + SIF
    OrigemTransferencia, // only the transfer value
    ListaSif,      // Q_SIF's numbers five columns apart, each after the cell's text
    Meio,
    Lacre,
    LacreSif,      // NUMERO_LACRE + " / S.I.F " + SIF
    HoraSaida,     // HORA_LACRE
    HoraLacre,     // the seal time, only when one was typed
    Vias,
    Obs1,          // OBSERVACAO_CERTIFICADO in two pieces of 82
    Obs2,
    Cidade,        // CIDADE right-aligned in 24
    Dia,
    Mes,
    AnoLongo,
    AnoCurto,
};

struct Celula {
    int linha = 0, coluna = 0;
    Valor valor = Valor::Texto;
    print::Fontes fonte = print::comp17;
    const char* texto = nullptr;
};

struct Quadro {
    std::span<const Celula> celulas;
    bool transferencia = false;      // CheckBox2 switches the five transfer values
    bool marcaTransferencia = false; // only the brand
    bool totaisDaFolha = false;      // under "METODO_C" the sheet's own totals
};

constexpr auto N = print::normal;

constexpr Celula kWendoraMetodoC[] = {
    {23, 25, Valor::Notas}, {23, 55, Valor::Serie}, {23, 71, Valor::Peso}, {23, 92, Valor::Quantidade},
    {23, 107, Valor::Graus}, {24, 31, Valor::PontoEmbarque}, {24, 95, Valor::Remetente}, {25, 28, Valor::Marca},
    {25, 98, Valor::Consignatario}, {26, 39, Valor::Origem}, {26, 52, Valor::ListaSif, print::comp17, ","},
    {26, 97, Valor::Embarcador}, {27, 30, Valor::Meio}, {27, 92, Valor::Destino}, {28, 96, Valor::Lacre},
    {28, 40, Valor::HoraLacre}, {29, 80, Valor::Vias}, {30, 15, Valor::Obs1}, {31, 15, Valor::Obs2},
    {32, 25, Valor::Cidade, N}, {32, 77, Valor::Dia, N}, {32, 95, Valor::Mes, N}, {32, 126, Valor::AnoLongo, N},
};
constexpr Celula kWendora[] = {
    {23, 25, Valor::Notas}, {23, 55, Valor::Serie}, {23, 71, Valor::Peso}, {23, 92, Valor::Quantidade},
    {23, 107, Valor::Graus}, {24, 31, Valor::PontoEmbarque}, {24, 95, Valor::Remetente}, {25, 28, Valor::Marca},
    {25, 98, Valor::Consignatario}, {26, 39, Valor::OrigemTransferencia}, {26, 45, Valor::Texto, print::comp17, "S.I.F."},
    {26, 50, Valor::ListaSif, print::comp17, " "}, {26, 97, Valor::Embarcador}, {27, 30, Valor::Meio},
    {27, 92, Valor::Destino}, {28, 96, Valor::Lacre}, {28, 40, Valor::HoraLacre}, {29, 75, Valor::Vias},
    {33, 45, Valor::Cidade, N}, {33, 86, Valor::Dia, N}, {33, 96, Valor::Mes, N}, {34, 125, Valor::AnoLongo, N},
};
constexpr Celula kOmbrelMetodoC[] = {
    {23, 25, Valor::Notas}, {23, 49, Valor::Serie}, {23, 71, Valor::Peso}, {23, 92, Valor::Quantidade},
    {23, 107, Valor::Graus}, {26, 31, Valor::PontoEmbarque}, {26, 95, Valor::Remetente}, {27, 28, Valor::Marca},
    {27, 98, Valor::Consignatario}, {28, 39, Valor::Origem}, {28, 52, Valor::ListaSif, print::comp17, ","},
    {28, 97, Valor::Embarcador}, {29, 30, Valor::Meio}, {29, 92, Valor::Destino}, {30, 96, Valor::Lacre},
    {31, 40, Valor::HoraLacre}, {31, 80, Valor::Vias}, {32, 15, Valor::Obs1}, {33, 15, Valor::Obs2},
    {34, 45, Valor::Cidade, N}, {34, 90, Valor::Dia, N}, {34, 100, Valor::Mes, N}, {34, 130, Valor::AnoLongo, N},
};
constexpr Celula kOmbrel[] = {
    {23, 25, Valor::Notas}, {23, 49, Valor::Serie}, {23, 71, Valor::Peso}, {23, 92, Valor::Quantidade},
    {23, 107, Valor::Graus}, {26, 31, Valor::PontoEmbarque}, {26, 95, Valor::Remetente}, {27, 28, Valor::Marca},
    {27, 98, Valor::Consignatario}, {28, 39, Valor::OrigemTransferencia}, {28, 52, Valor::Texto, print::comp17, "S.I.F."},
    {28, 58, Valor::ListaSif, print::comp17, " "}, {28, 97, Valor::Embarcador}, {29, 30, Valor::Meio},
    {29, 92, Valor::Destino}, {30, 96, Valor::Lacre}, {31, 40, Valor::HoraLacre}, {32, 75, Valor::Vias},
    {33, 45, Valor::Cidade, N}, {33, 86, Valor::Dia, N}, {33, 96, Valor::Mes, N}, {34, 125, Valor::AnoLongo, N},
};
constexpr Celula kResumido[] = {
    {22, 25, Valor::Notas}, {22, 49, Valor::Serie}, {22, 71, Valor::Peso}, {22, 92, Valor::Quantidade},
    {22, 107, Valor::Graus}, {25, 31, Valor::PontoEmbarque}, {25, 95, Valor::Remetente},
    {26, 31, Valor::Texto, print::comp17, "OMBREL"}, {26, 95, Valor::Consignatario},
    {28, 31, Valor::Origem, print::comp17, "OMBREL"}, {28, 95, Valor::Embarcador}, {29, 30, Valor::Meio},
    {29, 95, Valor::Destino}, {30, 40, Valor::HoraSaida}, {31, 40, Valor::HoraLacre}, {31, 96, Valor::LacreSif},
    {33, 71, Valor::Vias}, {36, 48, Valor::Cidade, N}, {36, 92, Valor::Dia, N}, {36, 104, Valor::Mes, N},
    {36, 134, Valor::AnoCurto, N},
};
constexpr Celula kPelorra[] = {
    {27, 26, Valor::Notas}, {27, 53, Valor::Serie}, {27, 80, Valor::Peso}, {27, 101, Valor::Quantidade},
    {27, 116, Valor::Graus}, {29, 40, Valor::PontoEmbarque}, {29, 104, Valor::Remetente}, {30, 40, Valor::Marca},
    {30, 104, Valor::Consignatario}, {31, 40, Valor::Origem, print::comp17, ""}, {31, 104, Valor::Embarcador},
    {32, 39, Valor::Meio}, {32, 104, Valor::Destino}, {33, 49, Valor::HoraSaida}, {33, 49, Valor::HoraLacre},
    {33, 105, Valor::LacreSif}, {34, 89, Valor::Vias}, {40, 49, Valor::Cidade, N}, {40, 99, Valor::Dia, N},
    {40, 113, Valor::Mes, N}, {40, 143, Valor::AnoCurto, N},
};

// The cells whose text is the user's or the data's, of any length.
bool textoLivre(Valor v) {
    switch (v) {
    case Valor::Notas:
    case Valor::PontoEmbarque:
    case Valor::Remetente:
    case Valor::Marca:
    case Valor::Embarcador:
    case Valor::Consignatario:
    case Valor::Destino:
    case Valor::Origem:
    case Valor::OrigemTransferencia:
    case Valor::Meio:
    case Valor::Lacre:
    case Valor::LacreSif:
    case Valor::Obs1:
    case Valor::Obs2:
        return true;
    default:
        return false;
    }
}

bool metodoC() { return LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"); }

void imprime(TF_CertificadoInspecao& f, const Quadro& q) {
    if (q.totaisDaFolha && metodoC()) {
        f.Total_Quantidade = f.Total_Formulario_Qtde;
        f.Total_Peso = f.Total_Formulario_Peso;
    }
    const auto campo = [&f](const char* nome) { return f.Q_Relatorio.fieldByName(QString::fromLatin1(nome)).asString(); };
    const auto sobrepoe = [](const QLineEdit* e, const QString& valor) { return e->text().isEmpty() ? valor : e->text(); };
    const bool transferencia = q.transferencia && f.CheckBox2->isChecked();
    const QDate hoje = QDate::currentDate();
    const QString diversos = QStringLiteral("DIVERSOS");
    const int col = f.Col; // the window's column base, left as it was
    struct Texto {
        const Celula* c;
        int coluna;
        QString t;
    };
    std::vector<Texto> textos;
    for (const Celula& c : q.celulas) {
        const QString fixo = c.texto ? QString::fromUtf8(c.texto) : QString();
        QString t;
        switch (c.valor) {
        case Valor::Texto: t = fixo; break;
        case Valor::Notas: t = sobrepoe(f.edit_notas, campo("NOTAS")); break;
        case Valor::Serie: t = f.edSerie->text(); break;
        case Valor::Peso: t = ValorAlinhado(f.Total_Peso, "#,##0.000", 15); break;
        case Valor::Quantidade: t = ValorAlinhado(f.Total_Quantidade, "#,##0.00", 9); break;
        case Valor::Graus: t = f.edGrau1->text() + u' ' + f.edGrau2->text(); break;
        case Valor::PontoEmbarque: t = transferencia ? f.edtPontoEmbarque->text() : campo("PONTO_EMBARQUE"); break;
        case Valor::Remetente: t = transferencia ? f.edtRemetente->text() : campo("REMETENTE"); break;
        case Valor::Marca:
            t = transferencia || (q.marcaTransferencia && f.CheckBox2->isChecked()) ? f.edtMarca->text() : campo("MARCA");
            break;
        case Valor::Embarcador: t = transferencia ? f.edtEmbarcador->text() : campo("EMBARCADOR"); break;
        case Valor::Consignatario:
            t = !f.edit_consignatario->text().isEmpty() ? f.edit_consignatario->text()
                : f.ImprimeDiversos                    ? diversos
                                                       : f.Consignatario_Ini;
            break;
        case Valor::Destino:
            t = !f.edit_destino->text().isEmpty() ? f.edit_destino->text() : f.ImprimeDiversos ? diversos : campo("DESTINO");
            break;
        case Valor::Origem:
            if (transferencia)
                t = f.edtEstabelecimentoOrigem->text();
            else if (!campo("ESTABELECIMENTO_ORIGEM").isEmpty())
                t = campo("ESTABELECIMENTO_ORIGEM");
            else
                t = (c.texto ? fixo : campo("MARCA")) + QStringLiteral(" - S.I.F ") + campo("SIF");
            break;
        case Valor::OrigemTransferencia:
            if (!transferencia) continue;
            t = f.edtEstabelecimentoOrigem->text();
            break;
        case Valor::ListaSif: {
            f.Q_SIF.close();
            f.Q_SIF.open();
            int desloca = 0;
            for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next(), desloca += 5)
                textos.push_back({&c, col + desloca + c.coluna, fixo + f.Q_SIF.fieldByName("SIF").asString()});
            continue;
        }
        case Valor::Meio: t = campo("MEIO_TRANSPORTE"); break;
        case Valor::Lacre: t = campo("NUMERO_LACRE"); break;
        case Valor::LacreSif: t = campo("NUMERO_LACRE") + QStringLiteral(" / S.I.F ") + campo("SIF"); break;
        case Valor::HoraSaida: t = campo("HORA_LACRE"); break;
        case Valor::HoraLacre:
            if (!f.temHoraLacre()) continue;
            t = f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
            break;
        case Valor::Vias: t = Picture(QStringLiteral("00"), f.edVias->value()); break;
        case Valor::Obs1: t = PecaObservacao82(campo("OBSERVACAO_CERTIFICADO"), 0); break;
        case Valor::Obs2: t = PecaObservacao82(campo("OBSERVACAO_CERTIFICADO"), 1); break;
        case Valor::Cidade: t = AlinhaDireita(campo("CIDADE"), 24); break;
        case Valor::Dia: t = hoje.toString(QStringLiteral("dd")); break;
        case Valor::Mes: t = MesExtenso(hoje.month()); break;
        case Valor::AnoLongo: t = hoje.toString(QStringLiteral("yyyy")); break;
        case Valor::AnoCurto: t = hoje.toString(QStringLiteral("yy")); break;
        }
        if (c.valor == Valor::Obs1 || c.valor == Valor::Obs2) {
            if (t.isEmpty()) continue;
        }
        textos.push_back({&c, col + c.coluna, t});
    }
    // Numbers and dates print whole: the page takes the columns they need; a
    // name longer than its box stops at the paper's edge.
    print::RDprint& r = f.RDprint1;
    std::vector<Posicao> celulas, fixos;
    QHash<QString, QString> valores;
    for (const Texto& x : textos) {
        const QString chave = QString::number(celulas.size());
        valores.insert(chave, x.t);
        celulas.push_back({x.c->linha, x.coluna, chave, {}, x.c->fonte, {}, false, textoLivre(x.c->valor)});
        if (!textoLivre(x.c->valor)) fixos.push_back({x.c->linha, x.coluna, u'"' + x.t + u'"', {}, x.c->fonte});
    }
    r.TamanhoQteColunas = std::max(r.TamanhoQteColunas, ColunasNecessarias(0, {fixos}, r.FonteTamanhoPadrao));
    ImprimeMapa(r, celulas, [&valores](const QString& chave) { return QVariant(valores.value(chave)); });
}

} // namespace

void ImprimeQuadroGuiaTransitoWendora(TF_CertificadoInspecao& f) {
    imprime(f, {metodoC() ? std::span<const Celula>(kWendoraMetodoC) : std::span<const Celula>(kWendora), true, false, true});
}

void ImprimeQuadroGuiaTransitoOmbrel(TF_CertificadoInspecao& f) {
    imprime(f, {metodoC() ? std::span<const Celula>(kOmbrelMetodoC) : std::span<const Celula>(kOmbrel), true, false, true});
}

void ImprimeQuadroResumidoGuiaTransito(TF_CertificadoInspecao& f) { imprime(f, {kResumido, false, false, false}); }

void ImprimeQuadroGuiaTransitoPelorra(TF_CertificadoInspecao& f) { imprime(f, {kPelorra, false, true, false}); }

} // namespace zelta::layouts
